#pragma once

#include "settings_dao.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <optional>

namespace ledgra {

// Reads a snapshot of the settings table. A reader never fails on a malformed
// value: each falls back to its stated default.
class SettingsReader {
public:
    explicit SettingsReader(SettingsMap values = {}) : m_values(std::move(values)) {}

    const SettingsMap& values() const { return m_values; }
    std::optional<QString> raw(const QString& key) const;

    // --- the reading rules
    bool eqTrue(const QString& key) const;                 // true only for "true"
    bool neFalse(const QString& key) const;                // false only for "false"
    bool boolOr(const QString& key, bool fallback) const;  // absent: fallback; else == "true"
    std::int64_t intOr(const QString& key, std::int64_t fallback) const;
    double realOr(const QString& key, double fallback) const;    // finite numbers only
    std::int64_t positiveInt(const QString& key) const;          // < 1 or unreadable: 1
    std::optional<QString> blankNone(const QString& key) const;  // trimmed; blank: none
    QString textOr(const QString& key, const QString& fallback) const;

    // --- keys with their own rule
    bool taxEnabledFlag() const;  // trimmed, lower-cased; "false" / "0" is off; absent is on
    double taxRate() const;
    bool taxIncludedInPrice() const;
    bool allowNegativeStock() const;
    bool requireCustomerOnSale() const;
    std::int64_t maxCashierDiscount() const;
    bool requireManagerForDiscount() const;
    QString currencySymbol() const;
    int decimalPlaces() const;  // 0..6; anything else reads as 2
    QString businessNameForSale() const;
    QString invoicePrefix() const;
    std::int64_t invoiceStartNumber() const;
    std::int64_t lastInvoiceNumber() const;
    QString defaultPaperSize() const;
    std::int64_t printCopies() const;
    double receiptFontSize() const;       // clamped to 7..16
    QString receiptLogoPosition() const;  // "left", "right" or "center"
    bool receiptFieldVisible(const QString& field) const;
    // The stored visibility object; empty when missing or unreadable.
    QJsonObject receiptVisibleFields() const;
    // A field is shown unless the object holds false for it.
    static bool fieldVisibleIn(const QJsonObject& fields, const QString& field);
    QStringList quickSaleNotes() const;

private:
    SettingsMap m_values;
};

}  // namespace ledgra
