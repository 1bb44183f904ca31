#pragma once

#include "core/auth/auth_notifier.h"
#include "core/formatting/currency_utils.h"

#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// The sales settings form: tax, the cashier's discount limit, invoice
// prefix, currency and the stock and customer rules. Read once when the
// screen opens, saved as a whole in one transaction; the sales screen reads
// the new values on its next look at the settings.
class SalesSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Who saves: the core checks their stored role and names them in the audit log.
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(bool taxEnabled READ taxEnabled WRITE setTaxEnabled NOTIFY switchesChanged)
    Q_PROPERTY(bool taxIncluded READ taxIncluded WRITE setTaxIncluded NOTIFY switchesChanged)
    Q_PROPERTY(bool allowNegativeStock READ allowNegativeStock WRITE setAllowNegativeStock NOTIFY switchesChanged)
    Q_PROPERTY(bool requireCustomer READ requireCustomer WRITE setRequireCustomer NOTIFY switchesChanged)
    Q_PROPERTY(QString taxRate READ taxRate WRITE setTaxRate NOTIFY loaded)
    Q_PROPERTY(QString maxCashierDiscount READ maxCashierDiscount WRITE setMaxCashierDiscount NOTIFY loaded)
    Q_PROPERTY(QString invoicePrefix READ invoicePrefix WRITE setInvoicePrefix NOTIFY loaded)
    Q_PROPERTY(QString currencySymbol READ currencySymbol WRITE setCurrencySymbol NOTIFY loaded)
    Q_PROPERTY(QString decimalPlaces READ decimalPlaces WRITE setDecimalPlaces NOTIFY loaded)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
public:
    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth) {
        if (m_auth == auth) return;
        m_auth = auth;
        emit authChanged();
    }
    explicit SalesSettingsViewModel(QObject* parent = nullptr) : QObject(parent) {}

    bool taxEnabled() const { return m_taxEnabled; }
    // Turning tax off also turns the tax-included switch off.
    void setTaxEnabled(bool on);
    // Stays off while tax is off.
    bool taxIncluded() const { return m_taxEnabled && m_taxIncluded; }
    void setTaxIncluded(bool on);
    bool allowNegativeStock() const { return m_negativeStock; }
    void setAllowNegativeStock(bool on);
    bool requireCustomer() const { return m_requireCustomer; }
    void setRequireCustomer(bool on);
    QString taxRate() const { return m_taxRate; }
    void setTaxRate(const QString& v) { m_taxRate = v; }
    QString maxCashierDiscount() const { return m_maxDiscount; }
    void setMaxCashierDiscount(const QString& v) { m_maxDiscount = v; }
    QString invoicePrefix() const { return m_prefix; }
    void setInvoicePrefix(const QString& v) { m_prefix = v; }
    QString currencySymbol() const { return m_currency; }
    void setCurrencySymbol(const QString& v) { m_currency = v; }
    QString decimalPlaces() const { return m_decimals; }
    // Keeps only the ASCII digits of the text.
    void setDecimalPlaces(const QString& v);
    QString errorText() const { return m_error; }
    bool saving() const { return m_saving; }

    // Reads the stored values once; later calls keep what was typed.
    Q_INVOKABLE void load();
    // Writes every key in one transaction; `saved` on success.
    Q_INVOKABLE bool save();

signals:
    void authChanged();
    void loaded();
    void switchesChanged();
    void stateChanged();
    void saved(const QString& message);

private:
    AuthNotifier* m_auth = nullptr;
    bool m_loaded = false;
    bool m_saving = false;
    bool m_taxEnabled = true;
    bool m_taxIncluded = false;
    bool m_negativeStock = false;
    bool m_requireCustomer = false;
    QString m_taxRate = QStringLiteral("0");
    QString m_maxDiscount = QStringLiteral("0");
    QString m_prefix = QStringLiteral("INV-");
    QString m_currency = kDefaultCurrencySymbol;
    QString m_decimals = QStringLiteral("2");
    QString m_error;
};

}  // namespace ledgra
