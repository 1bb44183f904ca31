#include "payment_method_labels.h"

#include <array>

namespace ledgra {

namespace {
struct Labels {
    const char16_t* code;
    const char16_t* saleNotes;
    const char16_t* cashSession;
    const char16_t* receipt;
};

// One row per method; an empty label means the code itself is shown.
constexpr std::array<Labels, 6> kLabels{{
    {u"cash", u"نقدي", u"نقدي", u"نقدا"},
    {u"card", u"بطاقة", u"كارت", u"بطاقة"},
    {u"wallet", u"محفظة", u"محفظة", u"محفظة"},
    {u"split", u"مقسم", u"مقسمة", u"مقسم"},
    {u"credit", u"آجل", u"", u"آجل"},
    {u"pending", u"", u"", u"معلق"},
}};
}  // namespace

QString paymentMethodLabel(const QString& code, PaymentLabelUse use) {
    for (const auto& row : kLabels) {
        if (code != QStringView(row.code)) continue;
        const char16_t* label = use == PaymentLabelUse::saleNotes     ? row.saleNotes
                                : use == PaymentLabelUse::cashSession ? row.cashSession
                                                                      : row.receipt;
        return *label ? QString::fromUtf16(label) : code;
    }
    return code;
}

}  // namespace ledgra
