#pragma once

#include "core/customers/customer_contact_bundle.h"
#include "core/database/tables/sales_tables.h"
#include "features/common/form_view_model.h"

#include <QVariantList>

namespace ledgra {

// One customer's details: contacts, notes, balance, newest invoices, and the
// payment that pays the balance down.
class CustomerDetailsViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 customerId READ customerId WRITE setCustomerId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    Q_PROPERTY(QString contactLine READ contactLine NOTIFY changed)
    Q_PROPERTY(bool hasBalance READ hasBalance NOTIFY changed)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(QVariantList phones READ phones NOTIFY changed)
    Q_PROPERTY(QVariantList addresses READ addresses NOTIFY changed)
    Q_PROPERTY(QVariantList invoices READ invoices NOTIFY changed)
public:
    static constexpr int kInvoicesShown = 20;

    explicit CustomerDetailsViewModel(QObject* parent = nullptr);

    qint64 customerId() const { return m_id; }
    void setCustomerId(qint64 id);
    bool loading() const { return m_loading; }
    bool found() const { return m_bundle.has_value(); }
    QString name() const;
    QString initial() const;
    QString contactLine() const;  // main phone and main address joined with " • "
    bool hasBalance() const { return m_bundle && m_bundle->customer.balance > 0; }
    QString balanceText() const;
    QString notes() const;
    QVariantList phones() const;     // {value, caption}
    QVariantList addresses() const;  // {value, caption}
    QVariantList invoices() const;   // {invoiceId, number, date, total}

    Q_INVOKABLE void reload();
    // Reads the typed amount (a comma is a decimal point; unreadable, zero or
    // negative: refused, the dialog stays) and records at most the balance,
    // with the audit entry naming the signed-in user; `finished` tells how it
    // went. True when recorded.
    Q_INVOKABLE bool recordPayment(const QString& amountText);
    // Whether the typed amount can be paid: above 0 and readable.
    Q_INVOKABLE static bool acceptablePayment(const QString& amountText);

signals:
    void changed();

private:
    // Reads the customer and their invoices; the Arabic reason when that failed or found nobody.
    std::optional<QString> read(AppDatabase& db);

    qint64 m_id = 0;
    bool m_loading = false;
    std::optional<CustomerContactBundle> m_bundle;
    std::vector<Invoice> m_invoices;
};

}  // namespace ledgra
