/*
 * Pins paymentMethodLabel's wording for each of its five uses: one code may read differently from
 * use to use, and a code with no wording in a use, such as voucher everywhere or credit in a cash
 * session, comes back unchanged.
 */
#include "core/sales/payment_method_labels.h"

#include <gtest/gtest.h>

using namespace ledgra;

// Each use keeps its own wording; a code without a label there shows as itself.
TEST(PaymentMethodLabels, OneLabelPerUse) {
    // One column per PaymentLabelUse, in the order the loop checks them.
    struct Case {
        const char* code;
        const char* notes;
        const char* session;
        const char* receipt;
        const char* list;
        const char* details;
    };
    const std::vector<Case> cases{
        {"cash", "نقدي", "نقدي", "نقدا", "نقداً", "نقدي"},
        {"card", "بطاقة", "كارت", "بطاقة", "بطاقة", "بطاقة"},
        {"wallet", "محفظة", "محفظة", "محفظة", "محفظة", "محفظة"},
        {"split", "مقسم", "مقسمة", "مقسم", "دفع مقسم", "دفع مقسم"},
        {"credit", "آجل", "credit", "آجل", "آجل", "آجل / حساب عميل"},
        {"pending", "pending", "pending", "معلق", "pending", "pending"},
        {"voucher", "voucher", "voucher", "voucher", "voucher", "voucher"},
    };
    // Each failure names the code, since one row covers five checks.
    for (const auto& c : cases) {
        EXPECT_EQ(paymentMethodLabel(c.code, PaymentLabelUse::saleNotes), QString::fromUtf8(c.notes)) << c.code;
        EXPECT_EQ(paymentMethodLabel(c.code, PaymentLabelUse::cashSession), QString::fromUtf8(c.session)) << c.code;
        EXPECT_EQ(paymentMethodLabel(c.code, PaymentLabelUse::receipt), QString::fromUtf8(c.receipt)) << c.code;
        EXPECT_EQ(paymentMethodLabel(c.code, PaymentLabelUse::invoiceList), QString::fromUtf8(c.list)) << c.code;
        EXPECT_EQ(paymentMethodLabel(c.code, PaymentLabelUse::invoiceDetails), QString::fromUtf8(c.details))
            << c.code;
    }
}
