/*
 * Holds the seeded defaults for the settings store and the preset cart notes. Each is built once
 * in a function-local static on first call and returned by reference for the rest of the process.
 * The seeded list stores every value as text, with the quick-sale notes encoded as a compact JSON
 * array of strings.
 */
#include "setting_keys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace ledgra::keys {

const QStringList& defaultQuickSaleNotes() {
    // The order here is the order the notes are offered in; the same list seeds quickSaleNotes
    // below, so a change here also changes the seeded value.
    static const QStringList notes{
        QStringLiteral("سكر زيادة"),    QStringLiteral("بدون سكر"), QStringLiteral("ثلج زيادة"),
        QStringLiteral("بدون ثلج"),     QStringLiteral("حار"),      QStringLiteral("بارد"),
        QStringLiteral("بدون مايونيز"), QStringLiteral("كل حاجة"),  QStringLiteral("جبنة زيادة"),
        QStringLiteral("صوص زيادة"),    QStringLiteral("بدون بصل"), QStringLiteral("تيك أواي")};
    return notes;
}

const std::vector<std::pair<QString, QString>>& seededSettings() {
    // Built by an immediately invoked lambda so that notesJson is computed once, inside the
    // thread-safe initialisation of the static.
    static const std::vector<std::pair<QString, QString>> seeded = [] {
        // toJson returns UTF-8 bytes, hence fromUtf8; Compact keeps the stored text on one line
        // with no spaces.
        const QString notesJson = QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(defaultQuickSaleNotes())).toJson(QJsonDocument::Compact));
        // Not every key is seeded: businessEmail, businessLogo, scaleLabelLayout,
        // lastInvoiceNumber and the sync pairing keys, among others, have no entry here, so they
        // stay absent until written.
        return std::vector<std::pair<QString, QString>>{
            {businessName, QStringLiteral("تاليرا")},
            {businessBranchName, QStringLiteral("الفرع الرئيسي")},
            {businessAddress, QStringLiteral("الفرع الرئيسي")},
            {businessPhone, QStringLiteral("01000000000")},
            {businessTaxNumber, QString()},
            {businessCommercialRegister, QString()},
            {showBusinessLogoOnReceipt, QStringLiteral("true")},
            {receiptHeaderText, QString()},
            {receiptFooterText, QStringLiteral("شكراً لزيارتكم")},
            {paymentInfo, QString()},
            {taxEnabled, QStringLiteral("true")},
            {taxRate, QStringLiteral("14")},
            {taxIncludedInPrice, QStringLiteral("false")},
            {allowNegativeStock, QStringLiteral("false")},
            {requireCustomerOnSale, QStringLiteral("false")},
            {maxCashierDiscount, QStringLiteral("10")},
            {currencySymbol, QStringLiteral("ج.م")},
            {decimalPlaces, QStringLiteral("2")},
            {invoicePrefix, QStringLiteral("TLR-")},
            {invoiceStartNumber, QStringLiteral("1")},
            {defaultPaperSize, QStringLiteral("80mm")},
            {autoPrintAfterSale, QStringLiteral("true")},
            {printCopies, QStringLiteral("1")},
            {receiptFontSize, QStringLiteral("10")},
            {receiptLogoPosition, QStringLiteral("center")},
            {kitchenPrintEnabled, QStringLiteral("true")},
            {fallbackSystemPrint, QStringLiteral("false")},
            {pointsPerCurrency, QStringLiteral("1")},
            {pointsRedemptionRate, QStringLiteral("0.05")},
            {minPointsToRedeem, QStringLiteral("100")},
            {pinLength, QStringLiteral("4")},
            {autoLockTimeout, QStringLiteral("0")},
            {requireManagerForDiscount, QStringLiteral("false")},
            {language, QStringLiteral("ar")},
            {useArabicNumerals, QStringLiteral("false")},
            {quickSaleNotes, notesJson},
            {primaryDevicePort, QStringLiteral("8787")},
            {syncEnabled, QStringLiteral("false")},
            {offlineQueueEnabled, QStringLiteral("true")},
        };
    }();
    return seeded;
}

}  // namespace ledgra::keys
