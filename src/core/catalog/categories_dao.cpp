/*
 * Reads and writes categories through the shared connection; every read skips soft-deleted rows
 * and sorts by sort_order. Each watch method runs its query once right away, then again whenever
 * the categories table changes, passing each fresh list to the callback through the Subscription
 * that AppDatabase::watch returns.
 */
#include "categories_dao.h"

#include "core/database/table_ops.h"

namespace ledgra {

namespace {
const QString kOrder = QStringLiteral("sort_order ASC");
}

std::vector<Category> CategoriesDao::all() {
    return db::selectRows<Category>(m_db.connection(), QStringLiteral("is_deleted = 0"), {}, kOrder);
}

std::vector<Category> CategoriesDao::forBusinessType(const QString& type) {
    return db::selectRows<Category>(
        m_db.connection(), QStringLiteral("is_active = 1 AND is_deleted = 0 AND business_type = ?"), {type}, kOrder);
}

std::vector<Category> CategoriesDao::manageForBusinessType(const QString& type) {
    return db::selectRows<Category>(m_db.connection(), QStringLiteral("is_deleted = 0 AND business_type = ?"), {type},
                                    kOrder);
}

Subscription CategoriesDao::watchForBusinessType(const QString& type,
                                                 std::function<void(std::vector<Category>)> onResult) {
    auto run = [this, type, onResult] { onResult(forBusinessType(type)); };
    // The first result is delivered before the subscription exists, so the caller has data without
    // waiting for a change.
    run();
    return m_db.watch({QStringLiteral("categories")}, run);
}

Subscription CategoriesDao::watchManageForBusinessType(const QString& type,
                                                       std::function<void(std::vector<Category>)> onResult) {
    auto run = [this, type, onResult] { onResult(manageForBusinessType(type)); };
    run();
    return m_db.watch({QStringLiteral("categories")}, run);
}

std::int64_t CategoriesDao::insertCategory(const CategoriesCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

void CategoriesDao::updateCategory(const Category& category) {
    // Replaces the whole row, so every field of category is written, isActive and isDeleted
    // included.
    db::replaceRow(m_db.connection(), category);
}

void CategoriesDao::removeCategory(std::int64_t id) {
    // Sets isDeleted alone; isActive keeps its value.
    db::updateRows(m_db.connection(), CategoriesCompanion().set(&Category::isDeleted, true), QStringLiteral("id = ?"),
                   {id});
}

}  // namespace ledgra
