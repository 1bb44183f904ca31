/*
 * Owns the application's single SQLite connection, opened on first use, together with one DAO per
 * area, each holding a reference back to it. Hooks on the connection track what a transaction
 * changes. The update hook forwards each changed row of settings and customer tables to their DAOs
 * and records the table name. The commit hook moves those names into a committed set and queues
 * one flushNotifications; the rollback hook discards them. flushNotifications emits tablesChanged
 * once per queued call, and watch filters that signal by table names. Commits made on other
 * connections enter the same path through noteCommittedElsewhere.
 */
#include "app_database.h"

#include "core/audit/audit_log_dao.h"
#include "core/auth/users_dao.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/products_dao.h"
#include "core/customers/customers_dao.h"
#include "core/customers/phone_number.h"
#include "core/expenses/expenses_dao.h"
#include "core/printing/print_templates_dao.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"
#include "core/sales/refunds_dao.h"
#include "core/settings/settings_dao.h"
#include "core/suppliers/suppliers_dao.h"
#include "schema.h"

#include <sqlite3.h>
#include <algorithm>

namespace ledgra {

// The file is not opened here; connection() does that on its first call.
AppDatabase::AppDatabase(QString path, QObject* parent) : QObject(parent), m_path(std::move(path)) {
    m_categoriesDao = std::make_unique<CategoriesDao>(*this);
    m_productsDao = std::make_unique<ProductsDao>(*this);
    m_settingsDao = std::make_unique<SettingsDao>(*this);
    m_auditLogDao = std::make_unique<AuditLogDao>(*this);
    m_usersDao = std::make_unique<UsersDao>(*this);
    m_cashSessionsDao = std::make_unique<CashSessionsDao>(*this);
    m_ordersDao = std::make_unique<OrdersDao>(*this);
    m_printTemplatesDao = std::make_unique<PrintTemplatesDao>(*this);
    m_invoicesDao = std::make_unique<InvoicesDao>(*this);
    m_refundsDao = std::make_unique<RefundsDao>(*this);
    m_expensesDao = std::make_unique<ExpensesDao>(*this);
    m_customersDao = std::make_unique<CustomersDao>(*this);
    m_suppliersDao = std::make_unique<SuppliersDao>(*this);
}

AppDatabase::~AppDatabase() {
    // Runs while the DAO members are still alive, because members are destroyed only after the
    // destructor body.
    close();
}

// The first call opens the file, prepares the schema, registers the phone functions and installs
// the three hooks; later calls return the same connection.
db::Connection& AppDatabase::connection() {
    if (m_conn) return *m_conn;
    auto conn = std::make_unique<db::Connection>(m_path);
    db::prepareSchema(*conn);
    registerPhoneDigitsFunctions(conn->handle());
    conn->setUpdateHook([this](const char* table, std::int64_t rowid) { noteChangedRow(table, rowid); });
    // Both hooks receive `this` as user data, which is why close() removes them before the
    // connection is released.
    sqlite3_commit_hook(conn->handle(), &AppDatabase::onCommit, this);
    sqlite3_rollback_hook(conn->handle(), &AppDatabase::onRollback, this);
    // Stored only once setup has succeeded. If prepareSchema or registration throws, the local
    // connection is destroyed and the next call tries again.
    m_conn = std::move(conn);
    return *m_conn;
}

void AppDatabase::noteChangedRow(const char* table, std::int64_t rowid) {
    // Called for every changed row: a run of rows of one table costs one
    // comparison, and a table's name is copied once per transaction.
    if (m_lastChangedIndex < 0 || qstrcmp(m_pendingTables[std::size_t(m_lastChangedIndex)].constData(), table) != 0) {
        const auto it = std::find_if(m_pendingTables.begin(), m_pendingTables.end(),
                                     [&](const QByteArray& name) { return qstrcmp(name.constData(), table) == 0; });
        if (it == m_pendingTables.end()) {
            m_pendingTables.emplace_back(table);
            m_lastChangedIndex = static_cast<int>(m_pendingTables.size()) - 1;
        } else {
            m_lastChangedIndex = static_cast<int>(it - m_pendingTables.begin());
        }
        // The routing kind is worked out only when the table differs from the previous row's.
        m_lastChangedKind = qstrcmp(table, "settings") == 0    ? ChangedKind::settings
                            : qstrcmp(table, "customers") == 0 ? ChangedKind::customers
                            : qstrcmp(table, "customer_phones") == 0    ? ChangedKind::customerPhones
                            : qstrcmp(table, "customer_addresses") == 0 ? ChangedKind::customerAddresses
                                                                        : ChangedKind::other;
    }
    switch (m_lastChangedKind) {
        case ChangedKind::settings: m_settingsDao->noteChangedRow(rowid); break;
        case ChangedKind::customers: m_customersDao->noteChangedCustomer(rowid); break;
        case ChangedKind::customerPhones: m_customersDao->noteChangedContact(CustomersDao::ContactTable::phones, rowid); break;
        case ChangedKind::customerAddresses:
            m_customersDao->noteChangedContact(CustomersDao::ContactTable::addresses, rowid);
            break;
        case ChangedKind::other: break;
    }
}

// An index of -1 makes the next changed row do a full lookup.
void AppDatabase::forgetPendingTables() {
    m_pendingTables.clear();
    m_lastChangedIndex = -1;
}

void AppDatabase::close() {
    // A reopened file starts its own data_version.
    m_settingsDao->forgetCachedRows();
    m_customersDao->forgetMatchIndex();
    if (!m_conn) return;
    // The hooks are detached first so the destroyed connection cannot call back into this object.
    sqlite3_commit_hook(m_conn->handle(), nullptr, nullptr);
    sqlite3_rollback_hook(m_conn->handle(), nullptr, nullptr);
    m_conn.reset();
    // Names gathered by a transaction that never committed are dropped and never announced.
    forgetPendingTables();
}

int AppDatabase::onCommit(void* self) {
    auto* db = static_cast<AppDatabase*>(self);
    // Names become QStrings only here, once per committed transaction.
    for (const QByteArray& name : db->m_pendingTables) db->m_committedTables.insert(QString::fromLatin1(name));
    db->forgetPendingTables();
    // Announce from the event loop, never from inside SQLite's callback.
    if (!db->m_committedTables.isEmpty() && !db->m_flushScheduled) {
        db->m_flushScheduled = true;
        QMetaObject::invokeMethod(db, &AppDatabase::flushNotifications, Qt::QueuedConnection);
    }
    // Returning 0 lets the commit proceed; SQLite turns a nonzero return into a rollback.
    return 0;
}

void AppDatabase::onRollback(void* self) {
    auto* db = static_cast<AppDatabase*>(self);
    // Rolled-back changes are never announced, and cached settings rows are dropped because they
    // may hold uncommitted values. The customers DAO is not told here.
    db->forgetPendingTables();
    db->m_settingsDao->forgetCachedRows();
}

void AppDatabase::noteCommittedElsewhere(const QStringList& tables) {
    for (const QString& table : tables) m_committedTables.insert(table);
    // Shares m_flushScheduled with onCommit, so any number of commits before the flush runs
    // produce one queued call.
    if (!m_committedTables.isEmpty() && !m_flushScheduled) {
        m_flushScheduled = true;
        QMetaObject::invokeMethod(this, &AppDatabase::flushNotifications, Qt::QueuedConnection);
    }
}

void AppDatabase::flushNotifications() {
    // Cleared first, so a commit made by a slot during the emit schedules a fresh flush.
    m_flushScheduled = false;
    if (m_committedTables.isEmpty()) return;
    // The set is emptied before emitting, so tables committed by slots go into the next batch
    // instead of this one.
    const QSet<QString> tables = std::exchange(m_committedTables, {});
    emit tablesChanged(tables);
}

Subscription AppDatabase::watch(const QStringList& tables, std::function<void()> onChange) {
    const QSet<QString> watched(tables.begin(), tables.end());
    return Subscription(connect(this, &AppDatabase::tablesChanged, this,
                                [watched, onChange = std::move(onChange)](const QSet<QString>& changed) {
                                    // The callback gets no table list and runs at most once per
                                    // flush, however many watched tables changed.
                                    if (changed.intersects(watched)) onChange();
                                }));
}

// Each accessor returns a reference to a DAO that lives exactly as long as this object.
CategoriesDao& AppDatabase::categoriesDao() {
    return *m_categoriesDao;
}
ProductsDao& AppDatabase::productsDao() {
    return *m_productsDao;
}
SettingsDao& AppDatabase::settingsDao() {
    return *m_settingsDao;
}
AuditLogDao& AppDatabase::auditLogDao() {
    return *m_auditLogDao;
}

UsersDao& AppDatabase::usersDao() {
    return *m_usersDao;
}
CashSessionsDao& AppDatabase::cashSessionsDao() {
    return *m_cashSessionsDao;
}
OrdersDao& AppDatabase::ordersDao() {
    return *m_ordersDao;
}
PrintTemplatesDao& AppDatabase::printTemplatesDao() {
    return *m_printTemplatesDao;
}

InvoicesDao& AppDatabase::invoicesDao() {
    return *m_invoicesDao;
}
RefundsDao& AppDatabase::refundsDao() {
    return *m_refundsDao;
}
ExpensesDao& AppDatabase::expensesDao() {
    return *m_expensesDao;
}
CustomersDao& AppDatabase::customersDao() {
    return *m_customersDao;
}

SuppliersDao& AppDatabase::suppliersDao() {
    return *m_suppliersDao;
}

}  // namespace ledgra
