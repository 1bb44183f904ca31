#pragma once

#include "core/auth/auth_notifier.h"
#include "core/auth/manager_approval.h"
#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"
#include "core/pos/cart_notifier.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

namespace ledgra {

// The held-invoices screen: every held invoice, newest first, re-read after
// each committed change to invoices. A row resumes into the cart or is
// deleted after the cashier confirms.
class HeldInvoicesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY cartChanged)
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY cartChanged)
    Q_PROPERTY(bool deleteNeedsApproval READ deleteNeedsApproval NOTIFY cartChanged)
    Q_PROPERTY(bool checkingApproval READ checkingApproval NOTIFY approvalStateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY countChanged)
public:
    // details: the creation date and time, after the table's name when the order has one.
    enum Role { InvoiceIdRole = Qt::UserRole + 1, NumberRole, DateTimeRole, TotalRole, TableRole, DetailsRole };

    explicit HeldInvoicesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth);
    // A cashier deletes only with a manager's PIN (the service checks again).
    bool deleteNeedsApproval() const;
    bool checkingApproval() const { return m_checkingApproval; }
    int count() const { return static_cast<int>(m_rows.size()); }
    QString errorText() const { return m_error; }

    Q_INVOKABLE void reload();
    // Replaces the cart with the held invoice: `resumed` with the message
    // (the screen then goes to the sales screen), or `failed`.
    Q_INVOKABLE void resume(qint64 invoiceId);
    // The confirmation asked before a delete.
    Q_INVOKABLE QString deleteQuestion(const QString& number) const;
    // Deletes the held invoice and frees its table: `deleted` or `failed`.
    Q_INVOKABLE void remove(qint64 invoiceId);
    // The same with a manager's PIN, checked away from the UI thread:
    // `approvalRefused` when the PIN is no manager's.
    Q_INVOKABLE void removeWithPin(qint64 invoiceId, const QString& pin);

signals:
    void cartChanged();
    void countChanged();
    void resumed(const QString& message);
    void deleted(const QString& message);
    void failed(const QString& message);
    void approvalRefused(const QString& message);
    void approvalStateChanged();

private:
    QString tableNameOf(const Invoice& invoice) const;  // empty when none or not found
    void discard(qint64 invoiceId, const std::optional<ManagerApproval>& approval);

    std::vector<Invoice> m_rows;
    QHash<std::int64_t, QString> m_tableNames;
    QPointer<CartNotifier> m_cart;
    QPointer<AuthNotifier> m_auth;
    bool m_checkingApproval = false;
    QString m_error;
    Subscription m_watch;
};

}  // namespace ledgra
