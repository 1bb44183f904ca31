#pragma once

#include "core/formatting/currency_utils.h"
#include "features/common/form_view_model.h"

namespace ledgra {

// The sales settings form: tax, the cashier's discount limit, invoice
// prefix, currency and the stock and customer rules. Read once when the
// screen opens, saved as a whole in one transaction; the sales screen reads
// the new values on its next look at the settings.
class SalesSettingsViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool taxEnabled READ taxEnabled WRITE setTaxEnabled NOTIFY switchesChanged)
    Q_PROPERTY(bool taxIncluded READ taxIncluded WRITE setTaxIncluded NOTIFY switchesChanged)
    Q_PROPERTY(bool allowNegativeStock READ allowNegativeStock WRITE setAllowNegativeStock NOTIFY switchesChanged)
    Q_PROPERTY(bool requireCustomer READ requireCustomer WRITE setRequireCustomer NOTIFY switchesChanged)
    Q_PROPERTY(QString taxRate READ taxRate WRITE setTaxRate NOTIFY loaded)
    Q_PROPERTY(QString maxCashierDiscount READ maxCashierDiscount WRITE setMaxCashierDiscount NOTIFY loaded)
    Q_PROPERTY(QString invoicePrefix READ invoicePrefix WRITE setInvoicePrefix NOTIFY loaded)
    Q_PROPERTY(QString currencySymbol READ currencySymbol WRITE setCurrencySymbol NOTIFY loaded)
    Q_PROPERTY(QString decimalPlaces READ decimalPlaces WRITE setDecimalPlaces NOTIFY loaded)
    // What the scale's labels carry: "off", "weight" or "price".
    Q_PROPERTY(QString scaleLabelLayout READ scaleLabelLayout WRITE setScaleLabelLayout NOTIFY switchesChanged)
    // [{code, label, detail}] for the choice, in order.
    Q_PROPERTY(QVariantList scaleLabelChoices READ scaleLabelChoices CONSTANT)
    // How the chosen layout reads a label; empty for "off".
    Q_PROPERTY(QString scaleLabelDetail READ scaleLabelDetail NOTIFY switchesChanged)
public:
    explicit SalesSettingsViewModel(QObject* parent = nullptr) : FormViewModel(parent) {}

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
    QString scaleLabelLayout() const { return m_scaleLayout; }
    // An unknown code reads as "off".
    void setScaleLabelLayout(const QString& code);
    static QVariantList scaleLabelChoices();
    QString scaleLabelDetail() const;

    // Reads the stored values once; later calls keep what was typed.
    Q_INVOKABLE void load();
    // Writes every key in one transaction; `finished` tells how it went.
    Q_INVOKABLE bool save();

signals:
    void loaded();
    void switchesChanged();

private:
    bool m_loaded = false;
    bool m_taxEnabled = true;
    bool m_taxIncluded = false;
    bool m_negativeStock = false;
    bool m_requireCustomer = false;
    QString m_taxRate = QStringLiteral("0");
    QString m_maxDiscount = QStringLiteral("0");
    QString m_prefix = QStringLiteral("INV-");
    QString m_currency = kDefaultCurrencySymbol;
    QString m_decimals = QStringLiteral("2");
    QString m_scaleLayout = QStringLiteral("off");
};

}  // namespace ledgra
