/*
 * Tests the sales screens' view models over a temporary database holding a ready shop: the invoice
 * list, invoice details with reprint, and the refund screen. The fixture adds a cashier beside the
 * starter administrator, installs the database for the view models, and signs in with the
 * administrator's PIN. invoice() writes sales with fixed amounts, created at a fixed morning time
 * plus a number of minutes, so list order and shown times follow the minute argument. Printing
 * goes to FakeOutput, and TearDown waits for background printing before the database is
 * uninstalled.
 */
#include "core/auth/pin_hasher.h"
#include "core/auth/users_dao.h"
#include "core/business/starter_data_service.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/printing/printing_service.h"
#include "core/sales/invoices_dao.h"
#include "core/settings/settings_dao.h"
#include "sales/invoice_details_view_model.h"
#include "sales/invoices_list_model.h"
#include "sales/refund_view_model.h"
#include "support/temp_database.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <mutex>

using namespace ledgra;

namespace {

// Takes documents in place of the system's print service; fails when told to.
struct FakeOutput : PrintOutput {
    // print may be called from the background printing that TearDown waits for, hence the lock
    // around copies and failure.
    std::mutex lock;
    std::vector<int> copies;
    std::optional<QString> failure;
    void print(const PrintDocument&, const std::optional<PosPrinterProfile>&, int n) override {
        std::lock_guard guard(lock);
        // When failure is set, the text is thrown as an AppError. The reprint failure message then
        // carries it after its own prefix.
        if (failure) throw AppError(*failure);
        copies.push_back(n);
    }
};

// A ready shop with the administrator signed in, and a cashier beside him.
class SalesViewModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();
        t->usersDao().insertUser(UsersCompanion()
                                     .set(&User::name, QString("كاشير"))
                                     .set(&User::pinCode, PinHasher::hash("2580"))
                                     .set(&User::role, QString("cashier")));
        DatabaseProvider::install(t.db.get());
        ASSERT_TRUE(auth.signIn("7403"));
    }
    void TearDown() override {
        PrintingService::waitForBackgroundPrinting();
        DatabaseProvider::install(nullptr);
    }
    std::int64_t invoice(const QString& number, qint64 minute, const QString& status = "paid",
                         const QString& method = "cash") {
        // Subtotal and total are 9750, paid is 10000 and change is 250. These show as 97.50,
        // 100.00 and 2.50 with the shop's currency.
        return t->invoicesDao().insertInvoice(
            InvoicesCompanion()
                .set(&Invoice::invoiceNumber, number)
                .set(&Invoice::userId, std::int64_t{1})
                .set(&Invoice::subtotal, std::int64_t{9750})
                .set(&Invoice::total, std::int64_t{9750})
                .set(&Invoice::paidAmount, std::int64_t{10000})
                .set(&Invoice::changeAmount, std::int64_t{250})
                .set(&Invoice::paymentMethod, method)
                .set(&Invoice::status, status)
                .set(&Invoice::createdAt, QDateTime(QDate(2025, 3, 7), QTime(9, 5)).addSecs(minute * 60)));
    }
    test::TempDatabase t;
    AuthNotifier auth{*t};
};

}  // namespace

TEST_F(SalesViewModelsTest, TheListReadsPagesAsTheViewAsksAndFollowsNewSales) {
    InvoicesListModel list;
    EXPECT_EQ(list.emptyTitle(), "لا توجد فواتير");
    t->transaction([&] {
        // Minutes 1 to 120 give TLR-000001 to TLR-000120, zero-padded to six digits, so the newest
        // sale has the highest number. One transaction keeps the 120 inserts together.
        for (int i = 1; i <= 120; ++i) invoice(QString("TLR-%1").arg(i, 6, 10, QChar('0')), i);
    });
    test::processEvents();
    // Only the first page is read until the view asks for more.
    EXPECT_EQ(list.count(), InvoicesListModel::kPageSize);
    EXPECT_EQ(list.data(list.index(0), InvoicesListModel::NumberRole), "TLR-000120");
    ASSERT_TRUE(list.canFetchMore({}));
    list.fetchMore({});
    // Two more fetches reach all 120 rows, so three pages cover the whole table and nothing is
    // left to fetch.
    list.fetchMore({});
    EXPECT_EQ(list.count(), 120);
    EXPECT_FALSE(list.canFetchMore({}));
    EXPECT_EQ(list.data(list.index(119), InvoicesListModel::NumberRole), "TLR-000001");

    invoice("H-1", 500, "pending", "pending");
    test::processEvents();
    EXPECT_EQ(list.count(), InvoicesListModel::kPageSize);  // the first page again, the new sale on top
    const QModelIndex held = list.index(0);
    EXPECT_EQ(list.data(held, InvoicesListModel::NumberRole), "H-1");
    // 500 minutes after 9:05 is 17:25. The time is isolated as left-to-right text inside the
    // Arabic line, and the pending sale's method appears as stored, while cash is shown by its
    // Arabic name.
    EXPECT_EQ(list.data(held, InvoicesListModel::SubtitleRole), bidi::isolateLtr("2025-03-07 17:25") + " - pending");
    EXPECT_EQ(list.data(held, InvoicesListModel::StatusIconRole), "pending");
    EXPECT_EQ(list.data(held, InvoicesListModel::TotalRole), "97.50 ج.م");
    // Row 1 is TLR-000120: 120 minutes after 9:05 gives 11:05.
    EXPECT_EQ(list.data(list.index(1), InvoicesListModel::SubtitleRole), bidi::isolateLtr("2025-03-07 11:05") + " - نقداً");

    // The query matches exactly one number here. A query matching nothing switches the empty title
    // to the no-results text.
    list.setQuery("TLR-000007");
    EXPECT_EQ(list.count(), 1);
    list.setQuery("TLR-9");
    EXPECT_EQ(list.emptyTitle(), "لا توجد نتائج");
}

TEST_F(SalesViewModelsTest, DetailsShowTheSaleAndReprintIt) {
    const auto id = invoice("TLR-000001", 0);
    FakeOutput output;
    PrintingService printing(output);
    PrintProgress progress;
    InvoiceDetailsViewModel vm;
    vm.setAuth(&auth);
    vm.setPrintProgress(&progress);
    vm.setPrinter(&printing);
    QSignalSpy messages(&vm, &InvoiceDetailsViewModel::finished);

    vm.setInvoiceId(id);
    ASSERT_TRUE(vm.found());
    // The date and time are joined by a no-break space and isolated as left-to-right text after
    // the status and the payment method.
    EXPECT_EQ(vm.summary(), "مدفوعة • نقدي • " + bidi::isolateLtr(QString("2025/03/07") + QChar(0x00A0) + "09:05"));
    EXPECT_EQ(vm.headerTone(), "success");
    EXPECT_EQ(vm.customerRows(), (QVariantList{QVariantMap{{"label", "العميل"}, {"value", "عميل عابر"}, {"strong", false}}}));
    QStringList totals;
    for (const auto& r : vm.totalRows()) totals << r.toMap()["label"].toString() + "=" + r.toMap()["value"].toString();
    EXPECT_EQ(totals, (QStringList{"المجموع الفرعي=97.50 ج.م", "الإجمالي=97.50 ج.م", "المدفوع=100.00 ج.م",
                                   "الباقي=2.50 ج.م"}));
    EXPECT_TRUE(vm.canRefund());

    // No receipt printer: the print dialog, as this shop chose.
    t->settingsDao().setValues({{"print_copies", "2"}, {"fallback_system_print", "true"}});
    // Two copies are asked for in settings, and the fake sees one print call carrying 2.
    vm.reprint();
    // finished arrives from background printing, so the test waits for it instead of reading it at
    // once.
    ASSERT_TRUE(test::waitUntil([&] { return messages.size() == 1; }));
    EXPECT_EQ(messages[0], (QVariantList{true, "تم إرسال الفاتورة للطباعة"}));
    EXPECT_EQ(output.copies, std::vector<int>{2});

    // From now on the fake throws. The failure reaches finished as false, and the progress is no
    // longer busy afterwards.
    output.failure = QString("الطابعة غير متصلة");
    vm.reprint();
    ASSERT_TRUE(test::waitUntil([&] { return messages.size() == 2; }));
    EXPECT_FALSE(messages[1][0].toBool());
    EXPECT_TRUE(messages[1][1].toString().startsWith("تعذر الطباعة: ")) << messages[1][1].toString().toStdString();
    EXPECT_TRUE(messages[1][1].toString().contains("الطابعة غير متصلة"));
    EXPECT_FALSE(progress.busy());

    const auto held = invoice("H-1", 5, "pending", "pending");
    vm.setInvoiceId(held);
    EXPECT_FALSE(vm.canRefund());  // nothing was taken, nothing to give back

    // An id past every written invoice is not found, and the error text says so.
    vm.setInvoiceId(id + 100);
    EXPECT_FALSE(vm.found());
    EXPECT_EQ(vm.errorText(), "حدث خطأ: الفاتورة غير موجودة");

    auth.logout();
    ASSERT_TRUE(auth.signIn("2580"));
    vm.setInvoiceId(id);
    EXPECT_FALSE(vm.canRefund());  // a cashier is not offered the refund
}

TEST_F(SalesViewModelsTest, TheRefundScreenFindsRefundsAndRefuses) {
    const auto id = invoice("TLR-000001", 0);
    RefundViewModel vm;
    vm.setAuth(&auth);
    QSignalSpy finished(&vm, &RefundViewModel::finished);

    // With the leading space the number is not found, so the typed number is matched as typed, not
    // trimmed.
    vm.setNumberText(" TLR-000001");
    vm.search();
    EXPECT_FALSE(vm.found());
    EXPECT_EQ(vm.notFoundText(), "لا توجد فاتورة بهذا الرقم");
    vm.setNumberText("TLR-000001");
    vm.search();
    ASSERT_TRUE(vm.found());
    EXPECT_EQ(vm.numberLine(), "رقم الفاتورة: TLR-000001");
    EXPECT_EQ(vm.totalLine(), "الإجمالي: 97.50 ج.م");
    EXPECT_EQ(vm.paymentLine(), "طريقة الدفع: نقدي");
    EXPECT_TRUE(vm.canConfirm());

    // A cashier sees why and cannot confirm; forcing it is refused by the service.
    auth.logout();
    ASSERT_TRUE(auth.signIn("2580"));
    // After switching users, blockedText and canConfirm follow the new role without a new search.
    EXPECT_EQ(vm.blockedText(), "المرتجع متاح للمدير ومدير النظام فقط");
    EXPECT_FALSE(vm.canConfirm());
    // confirm still runs while canConfirm is false. The refusal comes back through finished with
    // the error prefix, and the invoice stays paid.
    vm.confirm();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0], (QVariantList{false, "حدث خطأ: المرتجع متاح للمدير ومدير النظام فقط"}));
    EXPECT_EQ(t->invoicesDao().getById(id)->status, "paid");

    auth.logout();
    ASSERT_TRUE(auth.signIn("7403"));
    vm.setReasonText("عيب صناعة");
    // The reason is saved in the invoice's notes behind a fixed prefix. Afterwards the status line
    // shows the refund, and the screen refuses a second one.
    vm.confirm();
    ASSERT_EQ(finished.size(), 2);
    EXPECT_EQ(finished[1], (QVariantList{true, "تم المرتجع بنجاح"}));
    EXPECT_EQ(t->invoicesDao().getById(id)->notes, std::optional<QString>("مرتجع: عيب صناعة"));
    EXPECT_EQ(vm.statusLine(), "الحالة: مرتجع");
    EXPECT_EQ(vm.blockedText(), "تم عمل مرتجع لهذه الفاتورة من قبل");
    EXPECT_FALSE(vm.canConfirm());
}
