/*
 * Covers how a stored sale is shown: friendlyNotes turns an invoice's notes, either plain text or
 * a JSON list of split payments, into one display line; invoiceStatusLabel and invoiceStatusLook
 * map a status code to its label and its three-part look; InvoiceDetails::load reads an invoice
 * with its items and customer, and toReceiptData rebuilds a receipt from it with the shop's
 * current name.
 */
#include "core/sales/invoice_details.h"
#include "core/customers/customers_dao.h"
#include "core/errors/app_error.h"
#include "core/sales/invoice_status.h"
#include "core/sales/invoices_dao.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

TEST(InvoiceDetails, FriendlyNotes) {
    struct Case {
        std::optional<QString> notes;
        const char* shown;
    };
    // Absent or blank notes show nothing and plain text passes through; a payments array lists
    // each method's label with its amount in hundredths (5000 shows as 50.00, the string "2500" as
    // 25.00), a fractional or unreadable amount shows 0.00, an unknown method shows its code, and
    // an empty array gives only the heading. A payments value that is not an array, a top-level
    // array, or broken JSON shows nothing.
    const std::vector<Case> cases{
        {std::nullopt, ""},
        {"   ", ""},
        {"دفع مقسم: نقدي 10.00 ج.م + بطاقة 5.00 ج.م", "دفع مقسم: نقدي 10.00 ج.م + بطاقة 5.00 ج.م"},
        {R"({"payments":[{"method":"cash","amount":5000},{"method":"card","amount":"2500"}]})",
         "دفع مقسم: نقدي 50.00 ج.م + بطاقة 25.00 ج.م"},
        {R"({"payments":[{"method":"credit","amount":1.5},{"method":"voucher","amount":"abc"}]})",
         "دفع مقسم: آجل / حساب عميل 0.00 ج.م + voucher 0.00 ج.م"},
        {R"({"payments":[]})", "دفع مقسم"},
        {R"({"payments":"cash"})", ""},
        {R"([1, 2])", ""},
        {R"({"payments":[)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvoiceDetails::friendlyNotes(c.notes), QString::fromUtf8(c.shown)) << c.notes.value_or("<none>").toStdString();
}

TEST(InvoiceDetails, StatusLabelsAndLooks) {
    struct Case {
        const char* status;
        const char* label;
        InvoiceStatusLook look;
    };
    // An unknown status such as draft shows its own code and takes the same look as pending.
    const std::vector<Case> cases{
        {"paid", "مدفوعة", {"check", "success", "success"}},
        {"credit", "آجل", {"account_balance_wallet", "info", "primary"}},
        {"refunded", "مرتجع", {"undo", "danger", "danger"}},
        {"cancelled", "ملغاة", {"pending", "warning", "warning"}},
        {"pending", "معلقة", {"pending", "warning", "primary"}},
        {"draft", "draft", {"pending", "warning", "primary"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(invoiceStatusLabel(c.status), QString::fromUtf8(c.label)) << c.status;
        EXPECT_EQ(invoiceStatusLook(c.status), c.look) << c.status;
    }
}

// The stored sale with today's shop: contacts fall back to the customer's primary ones.
TEST(InvoiceDetails, LoadsTheSaleAndReprintsItWithTodaysShop) {
    TempDatabase t;
    // The customer's only phone and address are the ones load falls back to.
    const auto customer = t->customersDao().saveCustomerProfile("منى", {"01001112222"}, {"شارع النيل"});
    // User 99 does not exist and the stored delivery address is blank, which drive the userName
    // and deliveryAddress checks below; no tax amount is set on the invoice.
    const auto id = t->invoicesDao().insertInvoice(InvoicesCompanion()
                                                       .set(&Invoice::invoiceNumber, QString("TLR-000007"))
                                                       .set(&Invoice::customerId, std::optional<std::int64_t>(customer))
                                                       .set(&Invoice::userId, std::int64_t{99})
                                                       .set(&Invoice::subtotal, std::int64_t{3000})
                                                       .set(&Invoice::discountAmount, std::int64_t{500})
                                                       .set(&Invoice::total, std::int64_t{2500})
                                                       .set(&Invoice::paidAmount, std::int64_t{3000})
                                                       .set(&Invoice::changeAmount, std::int64_t{500})
                                                       .set(&Invoice::paymentMethod, QString("cash"))
                                                       .set(&Invoice::status, QString("paid"))
                                                       .set(&Invoice::tableId, std::optional<std::int64_t>(4))
                                                       .set(&Invoice::deliveryAddress, std::optional<QString>("  ")));
    t->invoicesDao().insertItems({InvoiceItemsCompanion()
                                      .set(&InvoiceItem::invoiceId, id)
                                      .set(&InvoiceItem::productNameSnapshot, QString("شاي"))
                                      .set(&InvoiceItem::unitPrice, std::int64_t{1000})
                                      .set(&InvoiceItem::qty, std::int64_t{3})
                                      .set(&InvoiceItem::total, std::int64_t{3000})});
    // Settings written after the sale: the receipt takes the new business name but not the tax
    // switch.
    t->settingsDao().setValues({{"business_name", "متجر اليوم"}, {"tax_enabled", "true"}});

    const auto d = InvoiceDetails::load(*t, id);
    EXPECT_EQ(d.customerName(), "منى");
    EXPECT_EQ(d.customerPhone(), "01001112222");
    EXPECT_EQ(d.deliveryAddress(), "شارع النيل");  // the stored one is blank
    EXPECT_EQ(d.tableText(), "4");
    EXPECT_FALSE(d.userName);  // the seller's user is gone
    const ReceiptData r = d.toReceiptData();
    EXPECT_EQ(r.businessName, "متجر اليوم");
    EXPECT_EQ(r.invoiceNumber, "TLR-000007");
    EXPECT_EQ(r.customerName, std::optional<QString>("منى"));
    EXPECT_EQ(r.tableName, std::optional<QString>("4"));
    // Each receipt line is name, quantity, unit price and line total: 3 × 1000 = 3000.
    EXPECT_EQ(r.items, (std::vector<ReceiptLineItem>{{"شاي", 3, 1000, 3000}}));
    EXPECT_EQ(r.discount, 500);
    EXPECT_EQ(r.changeAmount, 500);
    EXPECT_FALSE(r.showTax);  // no tax was stored, whatever today's setting

    try {
        // The id after the only invoice does not exist, so load throws an AppError carrying a user
        // message.
        InvoiceDetails::load(*t, id + 1);
        ADD_FAILURE() << "loaded a missing invoice";
    } catch (const AppError& e) {
        EXPECT_EQ(e.userMessage(), "الفاتورة غير موجودة");
    }
}
