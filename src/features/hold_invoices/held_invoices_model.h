#pragma once

#include "core/auth/manager_approval.h"
#include "core/database/tables/sales_tables.h"
#include "core/pos/cart_notifier.h"
#include "core/database/app_database.h"
#include "core/sales/invoices_dao.h"
#include "features/common/list_view_model.h"

#include <QPointer>

namespace ledgra {

// The held-invoices screen: held invoices newest first, read a page at a time
// as the view scrolls (a shop can leave thousands behind); a committed change
// to invoices or tables reads the rows shown again. A row resumes into the
// cart or is deleted after the cashier confirms; `finished` tells how either went.
class HeldInvoicesModel : public ListViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY cartChanged)
    Q_PROPERTY(bool deleteNeedsApproval READ deleteNeedsApproval NOTIFY authChanged)
    Q_PROPERTY(bool checkingApproval READ checkingApproval NOTIFY approvalStateChanged)
    // Why the last manager's PIN approved nothing; the PIN dialog stays open with it.
    Q_PROPERTY(QString approvalError READ approvalError NOTIFY approvalStateChanged)
    // The rows read so far.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // "لا توجد فواتير معلقة" while there are none; empty otherwise.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY countChanged)
    // "حدث خطأ: …" when the last read failed (the list is then empty).
    Q_PROPERTY(QString errorText READ errorText NOTIFY countChanged)
public:
    static constexpr int kPageSize = 50;
    // details: the creation date and time, after the table's name when the order has one.
    enum Role { InvoiceIdRole = Qt::UserRole + 1, NumberRole, DateTimeRole, TotalRole, TableRole, DetailsRole };

    explicit HeldInvoicesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    int count() const { return static_cast<int>(m_rows.size()); }
    QString emptyTitle() const;
    QString errorText() const { return m_error; }
    // Reads the rows shown so far again (at least the first page).
    Q_INVOKABLE void reload();

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    // A cashier deletes only with a manager's PIN (the service checks again).
    bool deleteNeedsApproval() const;
    bool checkingApproval() const { return m_checkingApproval; }
    QString approvalError() const { return m_approvalError; }

    // Replaces the cart with the held invoice; true when it did (the screen
    // then goes to the sales screen).
    Q_INVOKABLE bool resume(qint64 invoiceId);
    // The confirmation asked before a delete.
    Q_INVOKABLE QString deleteQuestion(const QString& number) const;
    // Deletes the held invoice and frees its table.
    Q_INVOKABLE void remove(qint64 invoiceId);
    // The same with a manager's PIN, checked away from the UI thread; a PIN
    // that is no manager's sets approvalError and deletes nothing.
    Q_INVOKABLE void removeWithPin(qint64 invoiceId, const QString& pin);

signals:
    void cartChanged();
    void approvalStateChanged();
    void countChanged();

private:
    // Up to `limit` rows after `after`; the table names too when `withTables`.
    std::optional<QString> read(const std::optional<InvoicePageCursor>& after, int limit, bool withTables,
                                std::vector<Invoice>& rows);
    QString tableNameOf(const Invoice& invoice) const;  // empty when none or not found
    void discard(qint64 invoiceId, const std::optional<ManagerApproval>& approval);

    std::vector<Invoice> m_rows;
    bool m_atEnd = true;
    QString m_error;
    Subscription m_watch;
    QHash<std::int64_t, QString> m_tableNames;
    QPointer<CartNotifier> m_cart;
    bool m_checkingApproval = false;
    QString m_approvalError;
};

}  // namespace ledgra
