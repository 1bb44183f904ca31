/*
 * Backs the sales settings form. load() reads the stored values once into member fields, the
 * setters edit them while keeping tax-included tied to tax-enabled, and save() validates and
 * writes every key together. The switches and the scale layout share the switchesChanged signal.
 * The text fields are announced only through loaded, so QML rereads them after a load. The scale
 * layout is always held in canonical text form by passing it through scaleLabelLayoutFrom and
 * back, and save() goes through the form base's runSave, which reports the outcome.
 */
#include "sales_settings_view_model.h"

#include "core/pos/scale_barcode.h"
#include "settings_form_store.h"
#include "core/settings/sales_settings_rules.h"
#include "core/settings/setting_keys.h"

#include <algorithm>
#include <iterator>

namespace ledgra {

// An unchanged value returns early, so no signal is sent. Turning tax off also clears
// m_taxIncluded, so switching tax back on starts with tax-included off instead of restoring the
// earlier choice.
void SalesSettingsViewModel::setTaxEnabled(bool on) {
    if (m_taxEnabled == on) return;
    m_taxEnabled = on;
    if (!on) m_taxIncluded = false;
    emit switchesChanged();
}

// The switch can only become true while tax is on. The signal is sent even when nothing changed,
// so a QML switch toggled while tax is off is pushed back to false.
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

// Non-digit characters are dropped, e.g. "2.5a" becomes "25" and an empty text stays empty. Range
// checks are left to the rules run in save(), and no signal is sent here.
void SalesSettingsViewModel::setDecimalPlaces(const QString& v) {
    QString digits;
    std::copy_if(v.cbegin(), v.cend(), std::back_inserter(digits), [](QChar c) { return c >= u'0' && c <= u'9'; });
    m_decimals = digits;
}

// Normalising through the enum first means two spellings of the same layout compare equal, so the
// signal fires only on a real change.
void SalesSettingsViewModel::setScaleLabelLayout(const QString& code) {
    const QString known = scaleLabelLayoutText(scaleLabelLayoutFrom(code));
    if (known == m_scaleLayout) return;
    m_scaleLayout = known;
    emit switchesChanged();
}

// The list is built fresh on each call, in the order off, weight, price. Each code comes from
// scaleLabelLayoutText, so it matches the form that m_scaleLayout holds.
QVariantList SalesSettingsViewModel::scaleLabelChoices() {
    const auto choice = [](ScaleLabelLayout layout, const QString& label, const QString& detail) {
        return QVariantMap{{QStringLiteral("code"), scaleLabelLayoutText(layout)},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("detail"), detail}};
    };
    return {choice(ScaleLabelLayout::off, QStringLiteral("لا يوجد ميزان"), QString()),
            choice(ScaleLabelLayout::weight, QStringLiteral("الملصق يحمل الوزن"),
                   QStringLiteral("يبدأ الباركود بـ 20 إلى 29، ثم كود الصنف (5 أرقام)، ثم الوزن بالجرام (5 أرقام). "
                                  "السعر = سعر الكيلو × الوزن، وباركود المنتج هو كود الصنف.")),
            choice(ScaleLabelLayout::price, QStringLiteral("الملصق يحمل السعر"),
                   QStringLiteral("يبدأ الباركود بـ 20 إلى 29، ثم كود الصنف (5 أرقام)، ثم السعر بالقروش (5 أرقام)، "
                                  "وباركود المنتج هو كود الصنف."))};
}

// Finds the detail by matching the stored code against the choice list. The off entry has an empty
// detail, and a code not found also yields an empty string.
QString SalesSettingsViewModel::scaleLabelDetail() const {
    for (const QVariant& choice : scaleLabelChoices()) {
        const QVariantMap c = choice.toMap();
        if (c.value(QStringLiteral("code")).toString() == m_scaleLayout) return c.value(QStringLiteral("detail")).toString();
    }
    return {};
}

// m_loaded is set only after a successful read. A failed read, or no database (which clears the
// error text, since error starts empty), can be retried by calling load again, while a call after
// a success keeps what was typed.
void SalesSettingsViewModel::load() {
    if (m_loaded) return;
    QString error;
    const auto read = readSettingsForm(error, "reading the sales settings");
    setErrorText(error);
    if (!read) return;
    m_loaded = true;
    const SettingsReader& r = *read;
    // Missing keys fall back to the same defaults the members start with.
    m_taxRate = r.raw(keys::taxRate).value_or(QStringLiteral("0"));
    m_maxDiscount = r.raw(keys::maxCashierDiscount).value_or(QStringLiteral("0"));
    m_prefix = r.raw(keys::invoicePrefix).value_or(QStringLiteral("INV-"));
    m_currency = r.raw(keys::currencySymbol).value_or(kDefaultCurrencySymbol);
    m_decimals = r.raw(keys::decimalPlaces).value_or(QStringLiteral("2"));
    m_taxEnabled = r.taxEnabledFlag();
    // Tax-included is taken as on only when tax is enabled too, matching the rule the setters
    // keep.
    m_taxIncluded = r.eqTrue(keys::taxIncludedInPrice) && m_taxEnabled;
    m_negativeStock = r.eqTrue(keys::allowNegativeStock);
    m_requireCustomer = r.eqTrue(keys::requireCustomerOnSale);
    // A missing key reads as an empty code, which goes through the same normalisation as the
    // setter.
    m_scaleLayout = scaleLabelLayoutText(scaleLabelLayoutFrom(r.raw(keys::scaleLabelLayout).value_or(QString())));
    emit loaded();
    emit switchesChanged();
}

bool SalesSettingsViewModel::save() {
    // A save already in flight is not started a second time.
    if (saving()) return false;
    // The rules name the field at fault; the form shows that as its one message.
    if (const QString problem = sales_settings_rules::problem(m_taxRate, m_taxEnabled, m_maxDiscount, m_decimals);
        !problem.isEmpty()) {
        setErrorText(problem);
        return false;
    }
    // taxIncluded() is used instead of the raw member, so the stored flag is false whenever tax is
    // off. The rate is stored as "0" when tax is off, whatever was typed.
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
        {keys::scaleLabelLayout, m_scaleLayout},
    };
    // The acting user's id goes with the write, so the change is stored as theirs.
    return runSave(
        [&](AppDatabase& db) { saveSettingsForm(db, changes, actingUser().id(), QStringLiteral("إعدادات البيع")); },
        QStringLiteral("تم الحفظ"), "saving the sales settings");
}

}  // namespace ledgra
