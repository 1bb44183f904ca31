/*
 * Looks up a payment method's wording for one place on screen or on paper. The lookup uses a fixed
 * table with one row per method code and one column per use.
 */
#include "payment_method_labels.h"

#include <array>

namespace ledgra {

namespace {
struct Labels {
    const char16_t* code;
    const char16_t* saleNotes;
    const char16_t* cashSession;
    const char16_t* receipt;
    const char16_t* invoiceList;
    const char16_t* invoiceDetails;
};

// One row per method; an empty label means the code itself is shown.
constexpr std::array<Labels, 6> kLabels{{
    {u"cash", u"نقدي", u"نقدي", u"نقدا", u"نقداً", u"نقدي"},
    {u"card", u"بطاقة", u"كارت", u"بطاقة", u"بطاقة", u"بطاقة"},
    {u"wallet", u"محفظة", u"محفظة", u"محفظة", u"محفظة", u"محفظة"},
    {u"split", u"مقسم", u"مقسمة", u"مقسم", u"دفع مقسم", u"دفع مقسم"},
    {u"credit", u"آجل", u"", u"آجل", u"آجل", u"آجل / حساب عميل"},
    {u"pending", u"", u"", u"معلق", u"", u""},
}};
}  // namespace

// A linear scan over the rows. A code that matches no row, for example "voucher", comes back as it
// is.
QString paymentMethodLabel(const QString& code, PaymentLabelUse use) {
    for (const auto& row : kLabels) {
        if (code != QStringView(row.code)) continue;
        // The receipt wording is the starting value, and the switch replaces it for the other
        // uses.
        const char16_t* label = row.receipt;
        switch (use) {
            case PaymentLabelUse::saleNotes: label = row.saleNotes; break;
            case PaymentLabelUse::cashSession: label = row.cashSession; break;
            case PaymentLabelUse::receipt: label = row.receipt; break;
            case PaymentLabelUse::invoiceList: label = row.invoiceList; break;
            case PaymentLabelUse::invoiceDetails: label = row.invoiceDetails; break;
        }
        // An empty label's first character is the terminating zero. So credit in a cash session,
        // which has no label there, shows as "credit".
        return *label ? QString::fromUtf16(label) : code;
    }
    return code;
}

}  // namespace ledgra
