#pragma once

#include "business_type.h"
#include "core/database/app_database.h"

namespace ledgra {

// Seeding and repair: run at every start (ensureReady) and when the business
// type is chosen (completeBusinessSetup). Every step is safe to repeat.
class StarterDataService {
public:
    explicit StarterDataService(AppDatabase& db) : m_db(db) {}

    // The readiness pass of start-up. Its first statement opens the file and
    // creates or upgrades the schema.
    void ensureReady();
    void completeBusinessSetup(BusinessType type);
    void switchBusinessType(BusinessType type);
    void ensureDefaultPrintTemplates();

    // Writes the seeded value of every key that is missing or blank (one
    // transaction) and renames the product's earlier defaults. Returns the keys written.
    QStringList ensureSettings();

    // The first administrator's id: created when there is no user, else the
    // first admin, else the first user.
    std::int64_t ensureUsers();

    // Business type a category most likely belongs to, from its products'
    // barcodes or its name; none when nothing tells.
    std::optional<BusinessType> inferCategoryBusinessType(std::int64_t categoryId, const QString& name);

private:
    void configureBusinessDefaults(BusinessType type);
    void repairBusinessTypeAssignments(BusinessType type);
    void cleanupBusinessData(BusinessType type);
    void ensureBusinessData(BusinessType type);
    void ensureCatalog(BusinessType type);
    void ensureStarterOffers(BusinessType type);
    void ensureRestaurantTables();
    void ensureFirstCashSession(std::int64_t userId);

    AppDatabase& m_db;
};

}  // namespace ledgra
