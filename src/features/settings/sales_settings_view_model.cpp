#include "sales_settings_view_model.h"

#include "settings_form_store.h"
#include "core/settings/sales_settings_rules.h"
#include "core/settings/setting_keys.h"

#include <algorithm>
#include <iterator>

namespace ledgra {

void SalesSettingsViewModel::setTaxEnabled(bool on) {
    if (m_taxEnabled == on) return;
    m_taxEnabled = on;
    if (!on) m_taxIncluded = false;
    emit switchesChanged();
}

void SalesSettingsViewModel::setTaxIncluded(bool on) {
    m_taxIncluded = on && m_taxEnabled;
    emit switchesChanged();
}

void SalesSettingsViewModel::setAllowNegativeStock(bool on) {
    m_negativeStock = on;
    emit switchesChanged();
}

void SalesSettingsViewModel::setRequireCustomer(bool on) {
    m_requireCustomer = on;
    emit switchesChanged();
}

void SalesSettingsViewModel::setDecimalPlaces(const QString& v) {
    QString digits;
    std::copy_if(v.cbegin(), v.cend(), std::back_inserter(digits), [](QChar c) { return c >= u'0' && c <= u'9'; });
    m_decimals = digits;
}

void SalesSettingsViewModel::load() {
    if (m_loaded) return;
    const auto read = readSettingsForm(m_error, "reading the sales settings");
    if (!read) {
        emit stateChanged();
        return;
    }
    m_loaded = true;
    const SettingsReader& r = *read;
    m_taxRate = r.raw(keys::taxRate).value_or(QStringLiteral("0"));
    m_maxDiscount = r.raw(keys::maxCashierDiscount).value_or(QStringLiteral("0"));
    m_prefix = r.raw(keys::invoicePrefix).value_or(QStringLiteral("INV-"));
    m_currency = r.raw(keys::currencySymbol).value_or(kDefaultCurrencySymbol);
    m_decimals = r.raw(keys::decimalPlaces).value_or(QStringLiteral("2"));
    m_taxEnabled = r.taxEnabledFlag();
    m_taxIncluded = r.eqTrue(keys::taxIncludedInPrice) && m_taxEnabled;
    m_negativeStock = r.eqTrue(keys::allowNegativeStock);
    m_requireCustomer = r.eqTrue(keys::requireCustomerOnSale);
    emit loaded();
    emit switchesChanged();
}

bool SalesSettingsViewModel::save() {
    if (m_saving) return false;
    if (const QString problem = sales_settings_rules::problem(m_taxRate, m_taxEnabled, m_maxDiscount, m_decimals);
        !problem.isEmpty()) {
        m_error = problem;
        emit stateChanged();
        return false;
    }
    const SettingsChanges changes{
        {keys::taxEnabled, keys::flagText(m_taxEnabled)},
        {keys::taxRate, m_taxEnabled ? m_taxRate : QStringLiteral("0")},
        {keys::taxIncludedInPrice, keys::flagText(taxIncluded())},
        {keys::maxCashierDiscount, m_maxDiscount},
        {keys::invoicePrefix, m_prefix},
        {keys::currencySymbol, m_currency},
        {keys::decimalPlaces, m_decimals},
        {keys::allowNegativeStock, keys::flagText(m_negativeStock)},
        {keys::requireCustomerOnSale, keys::flagText(m_requireCustomer)},
    };
    m_error.clear();
    m_saving = true;
    emit stateChanged();
    const auto failure = saveSettingsForm(changes, m_auth ? m_auth->userId() : std::nullopt,
                                          QStringLiteral("إعدادات البيع"), "saving the sales settings");
    m_saving = false;
    m_error = failure.value_or(QString());
    emit stateChanged();
    if (failure) return false;
    emit saved(QStringLiteral("تم الحفظ"));
    return true;
}

}  // namespace ledgra
