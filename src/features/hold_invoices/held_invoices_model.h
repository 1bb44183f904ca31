#pragma once

#include "core/auth/manager_approval.h"
#include "core/database/tables/sales_tables.h"
#include "core/pos/cart_notifier.h"
#include "features/common/whole_list_model.h"

#include <QPointer>

namespace ledgra {

// The held-invoices screen: every held invoice, newest first, re-read after
// each committed change to invoices. A row resumes into the cart or is
// deleted after the cashier confirms; `finished` tells how either went.
class HeldInvoicesModel : public WholeListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY cartChanged)
    Q_PROPERTY(bool deleteNeedsApproval READ deleteNeedsApproval NOTIFY authChanged)
    Q_PROPERTY(bool checkingApproval READ checkingApproval NOTIFY approvalStateChanged)
    // Why the last manager's PIN approved nothing; the PIN dialog stays open with it.
    Q_PROPERTY(QString approvalError READ approvalError NOTIFY approvalStateChanged)
public:
    // details: the creation date and time, after the table's name when the order has one.
    enum Role { InvoiceIdRole = Qt::UserRole + 1, NumberRole, DateTimeRole, TotalRole, TableRole, DetailsRole };

    explicit HeldInvoicesModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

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

private:
    int readRows(AppDatabase& db) override;
    void clearRows() override;
    QString tableNameOf(const Invoice& invoice) const;  // empty when none or not found
    void discard(qint64 invoiceId, const std::optional<ManagerApproval>& approval);

    std::vector<Invoice> m_rows;
    QHash<std::int64_t, QString> m_tableNames;
    QPointer<CartNotifier> m_cart;
    bool m_checkingApproval = false;
    QString m_approvalError;
};

}  // namespace ledgra
