#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/catalog_tables.h"

namespace ledgra {

class CategoriesDao {
public:
    explicit CategoriesDao(AppDatabase& db) : m_db(db) {}

    std::vector<Category> all();                                       // not deleted, inactive included, by sort_order
    std::vector<Category> forBusinessType(const QString& type);        // active only (sales screen)
    std::vector<Category> manageForBusinessType(const QString& type);  // inactive included
    Subscription watchForBusinessType(const QString& type, std::function<void(std::vector<Category>)> onResult);
    Subscription watchManageForBusinessType(const QString& type, std::function<void(std::vector<Category>)> onResult);
    std::int64_t insertCategory(const CategoriesCompanion& companion);
    void updateCategory(const Category& category);
    void removeCategory(std::int64_t id);  // soft delete; its products stay as they are

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
