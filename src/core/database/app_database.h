#pragma once

#include "connection.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ledgra {

class CategoriesDao;
class ProductsDao;
class SettingsDao;
class AuditLogDao;
class UsersDao;
class CashSessionsDao;
class OrdersDao;
class PrintTemplatesDao;
class InvoicesDao;
class RefundsDao;
class ExpensesDao;
class CustomersDao;
class SuppliersDao;

// Keeps a live-query callback connected while it lives.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(QMetaObject::Connection c) : m_conn(std::move(c)) {}
    Subscription(Subscription&& o) noexcept : m_conn(std::exchange(o.m_conn, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            m_conn = std::exchange(o.m_conn, {});
        }
        return *this;
    }
    ~Subscription() { reset(); }
    void reset() { QObject::disconnect(m_conn); }

private:
    QMetaObject::Connection m_conn;
};

// The one database of the application: a single SQLite connection, opened
// lazily on first use, with the schema created or upgraded then. Emits
// tablesChanged after each committed write so live lists can re-query.
class AppDatabase : public QObject {
    Q_OBJECT
public:
    explicit AppDatabase(QString path, QObject* parent = nullptr);
    ~AppDatabase() override;

    // Opens (and prepares the schema) on first call. Throws on failure.
    db::Connection& connection();
    bool isOpen() const { return m_conn != nullptr; }
    void close();
    const QString& path() const { return m_path; }

    // Runs `work` in one transaction: all its writes commit together or not at all.
    template <class F>
    auto transaction(F&& work) -> decltype(work()) {
        db::Transaction tx(connection());
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            tx.commit();
        } else {
            auto result = work();
            tx.commit();
            return result;
        }
    }

    // Another connection to the same file committed writes to `tables` (an
    // import on its worker): live lists hear of it as of a commit of ours.
    void noteCommittedElsewhere(const QStringList& tables);

    // Calls `onChange` after every committed write to one of `tables`.
    Subscription watch(const QStringList& tables, std::function<void()> onChange);

    CategoriesDao& categoriesDao();
    ProductsDao& productsDao();
    SettingsDao& settingsDao();
    AuditLogDao& auditLogDao();
    UsersDao& usersDao();
    CashSessionsDao& cashSessionsDao();
    OrdersDao& ordersDao();
    PrintTemplatesDao& printTemplatesDao();
    InvoicesDao& invoicesDao();
    RefundsDao& refundsDao();
    ExpensesDao& expensesDao();
    CustomersDao& customersDao();
    SuppliersDao& suppliersDao();

signals:
    void tablesChanged(const QSet<QString>& tables);

private:
    void flushNotifications();
    static int onCommit(void* self);
    static void onRollback(void* self);
    void noteChangedRow(const char* table, std::int64_t rowid);
    void forgetPendingTables();

    QString m_path;
    std::unique_ptr<db::Connection> m_conn;
    std::vector<QByteArray> m_pendingTables;  // changed in the running transaction
    int m_lastChangedIndex = -1;              // its entry of the last row noted
    QSet<QString> m_committedTables;          // committed, not yet announced
    // Tables whose rows are also kept in memory by their data-access object.
    enum class ChangedKind { other, settings, customers, customerPhones, customerAddresses };
    ChangedKind m_lastChangedKind = ChangedKind::other;
    bool m_flushScheduled = false;

    std::unique_ptr<CategoriesDao> m_categoriesDao;
    std::unique_ptr<ProductsDao> m_productsDao;
    std::unique_ptr<SettingsDao> m_settingsDao;
    std::unique_ptr<AuditLogDao> m_auditLogDao;
    std::unique_ptr<UsersDao> m_usersDao;
    std::unique_ptr<CashSessionsDao> m_cashSessionsDao;
    std::unique_ptr<OrdersDao> m_ordersDao;
    std::unique_ptr<PrintTemplatesDao> m_printTemplatesDao;
    std::unique_ptr<InvoicesDao> m_invoicesDao;
    std::unique_ptr<RefundsDao> m_refundsDao;
    std::unique_ptr<ExpensesDao> m_expensesDao;
    std::unique_ptr<CustomersDao> m_customersDao;
    std::unique_ptr<SuppliersDao> m_suppliersDao;
};

}  // namespace ledgra
