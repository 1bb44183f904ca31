#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/people_tables.h"

#include <optional>
#include <vector>

namespace ledgra {

// The shop's suppliers: a plain address book (nothing else refers to them).
class SuppliersDao {
public:
    explicit SuppliersDao(AppDatabase& db) : m_db(db) {}

    std::vector<Supplier> all();  // not deleted, in id order
    std::optional<Supplier> getById(std::int64_t id);  // not deleted
    std::int64_t insertSupplier(const SuppliersCompanion& companion);
    void updateSupplier(const Supplier& supplier);  // replaces the row with its id

    // The form's save: name trimmed, phone, address and notes trimmed and none
    // when blank; a new supplier (no id) or the whole row replaced, never
    // deleted; only by a user who may manage the catalog, as stored now.
    // Throws AppError with the Arabic reason, nothing written.
    std::int64_t saveSupplier(std::optional<std::int64_t> id, const QString& name, const QString& phone,
                              const QString& address, const QString& notes, std::optional<std::int64_t> userId);

    // Arabic reason a field cannot be saved; empty when it can.
    static QString nameProblem(const QString& name);
    static QString phoneProblem(const QString& phone);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
