/*
 * Reads typed values out of a settings snapshot held in m_values, without touching the database.
 * Small helpers turn a missing or malformed entry into a fallback, and each named accessor picks
 * one helper and one fallback. The same key can therefore read differently depending on the
 * helper: eqTrue treats a missing key as false, while neFalse treats it as true.
 */
#include "settings_reader.h"

#include "setting_keys.h"
#include "core/formatting/currency_utils.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace ledgra {

namespace {
// A missing key gives a null document, and so does unparsable text, so callers only need to check
// isObject or isArray.
QJsonDocument parseJson(const std::optional<QString>& text) {
    if (!text) return {};
    return QJsonDocument::fromJson(text->toUtf8());
}
// Non-string elements are skipped rather than converted, so ["a", 1] reads as ["a"].
QStringList stringsOf(const QJsonArray& array) {
    QStringList out;
    for (const auto& v : array)
        if (v.isString()) out << v.toString();
    return out;
}
}  // namespace

std::optional<QString> SettingsReader::raw(const QString& key) const {
    auto it = m_values.constFind(key);
    if (it == m_values.cend()) return std::nullopt;
    return *it;
}

bool SettingsReader::eqTrue(const QString& key) const {
    return raw(key) == QStringLiteral("true");
}

bool SettingsReader::neFalse(const QString& key) const {
    return raw(key) != QStringLiteral("false");
}

// Any stored text other than exactly "true" reads false; only a missing key takes the fallback.
bool SettingsReader::boolOr(const QString& key, bool fallback) const {
    auto v = raw(key);
    return v ? *v == QStringLiteral("true") : fallback;
}

std::int64_t SettingsReader::intOr(const QString& key, std::int64_t fallback) const {
    auto v = raw(key);
    if (!v) return fallback;
    bool ok = false;
    // Leading and trailing spaces are tolerated, but "10.5" fails toLongLong and falls back.
    const qlonglong n = v->trimmed().toLongLong(&ok);
    return ok ? n : fallback;
}

double SettingsReader::realOr(const QString& key, double fallback) const {
    auto v = raw(key);
    if (!v) return fallback;
    bool ok = false;
    const double d = v->trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : fallback;
}

std::int64_t SettingsReader::positiveInt(const QString& key) const {
    // A missing, unreadable, zero or negative value gives 1: "0" reads as 1 and "3" as 3.
    const auto n = intOr(key, 1);
    return n < 1 ? 1 : n;
}

std::optional<QString> SettingsReader::blankNone(const QString& key) const {
    auto v = raw(key);
    if (!v) return std::nullopt;
    const QString t = v->trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}

QString SettingsReader::textOr(const QString& key, const QString& fallback) const {
    return raw(key).value_or(fallback);
}

bool SettingsReader::taxEnabledFlag() const {
    // Unlike eqTrue, this reads a missing key as on and is lenient: " FALSE " and "0" both turn
    // tax off, and anything else turns it on.
    const QString v = raw(keys::taxEnabled).value_or(QStringLiteral("true")).trimmed().toLower();
    return v != QStringLiteral("false") && v != QStringLiteral("0");
}

double SettingsReader::taxRate() const {
    return realOr(keys::taxRate, 0.0);
}
bool SettingsReader::taxIncludedInPrice() const {
    return eqTrue(keys::taxIncludedInPrice);
}
bool SettingsReader::allowNegativeStock() const {
    return eqTrue(keys::allowNegativeStock);
}
bool SettingsReader::requireCustomerOnSale() const {
    return eqTrue(keys::requireCustomerOnSale);
}
std::int64_t SettingsReader::maxCashierDiscount() const {
    return intOr(keys::maxCashierDiscount, 0);
}
bool SettingsReader::requireManagerForDiscount() const {
    return eqTrue(keys::requireManagerForDiscount);
}

QString SettingsReader::currencySymbol() const {
    return textOr(keys::currencySymbol, kDefaultCurrencySymbol);
}

int SettingsReader::decimalPlaces() const {
    const auto n = intOr(keys::decimalPlaces, 2);
    // Values outside 0–6 fall back to 2, so "9" reads as 2, although the form itself accepts only
    // 0 to 3.
    return n >= 0 && n <= 6 ? static_cast<int>(n) : 2;
}

QString SettingsReader::businessNameForSale() const {
    // A name that is blank after trimming counts as missing, and the name returned is trimmed.
    return blankNone(keys::businessName).value_or(QStringLiteral("تاليرا"));
}

QString SettingsReader::invoicePrefix() const {
    return textOr(keys::invoicePrefix, QStringLiteral("INV-"));
}
std::int64_t SettingsReader::invoiceStartNumber() const {
    return intOr(keys::invoiceStartNumber, 1);
}
std::int64_t SettingsReader::lastInvoiceNumber() const {
    return intOr(keys::lastInvoiceNumber, 0);
}
QString SettingsReader::defaultPaperSize() const {
    return textOr(keys::defaultPaperSize, QStringLiteral("80mm"));
}
std::int64_t SettingsReader::printCopies() const {
    return positiveInt(keys::printCopies);
}

double SettingsReader::receiptFontSize() const {
    // Out-of-range sizes are clamped rather than rejected: "30" prints at 16 and "5" at 7, while
    // unreadable text gives 10.
    return std::clamp(realOr(keys::receiptFontSize, 10.0), 7.0, 16.0);
}

QString SettingsReader::receiptLogoPosition() const {
    const QString v = raw(keys::receiptLogoPosition).value_or(QString());
    return v == QStringLiteral("left") || v == QStringLiteral("right") ? v : QStringLiteral("center");
}

bool SettingsReader::receiptFieldVisible(const QString& field) const {
    return fieldVisibleIn(receiptVisibleFields(), field);
}

QJsonObject SettingsReader::receiptVisibleFields() const {
    const QJsonDocument doc = parseJson(raw(keys::receiptVisibleFields));
    return doc.isObject() ? doc.object() : QJsonObject();
}

bool SettingsReader::fieldVisibleIn(const QJsonObject& fields, const QString& field) {
    const QJsonValue v = fields.value(field);
    // A field is shown unless it is set to false; a missing field or a non-boolean value such as
    // "no" keeps it visible.
    return v.isBool() ? v.toBool() : true;
}

QStringList SettingsReader::quickSaleNotes() const {
    const QJsonDocument doc = parseJson(raw(keys::quickSaleNotes));
    return doc.isArray() ? stringsOf(doc.array()) : QStringList();
}

}  // namespace ledgra
