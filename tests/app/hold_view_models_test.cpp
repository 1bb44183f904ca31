/*
 * Tests the view models around held orders: the cart's hold action with its kitchen tickets, the
 * held-invoices list and its count, the table map, and the dining-table rules behind them. The
 * fixture signs in with PIN 7403, creates one product and one table, and wires a CartHoldViewModel
 * to the cart, auth, a recording kitchen printer and a print-progress object. It collects the
 * holder's finished and printWarning messages into lists. Database changes reach the list models
 * only after events are processed, so tests call test::processEvents or waitUntil before reading
 * them.
 */
#include "hold_invoices/held_invoices_count.h"
#include "hold_invoices/held_invoices_model.h"
#include "pos/cart_hold_view_model.h"
#include "pos/cart_panel_view_model.h"
#include "tables/table_map_model.h"
#include "core/auth/pin_hasher.h"
#include "core/formatting/bidi_text.h"
#include "core/sales/dining_tables.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"
#include "pos_view_model_fixture.h"
#include "support/staff.h"
#include "support/wait.h"

using namespace ledgra;

namespace {

// Records the kitchen tickets asked for; answers at once or, when `deferred`,
// through a promise the test fulfils later.
struct RecordingKitchen : KitchenPrinter {
    // Each call appends the header with the items copied in, so tests can read in order what was
    // asked for.
    std::vector<KitchenTicketData> tickets;
    // Returned as is when not deferred. When deferred, the test passes it to the promise itself.
    PrintOutcome result;
    bool deferred = false;
    // Only the latest deferred call's promise is kept, because emplace replaces any earlier one.
    std::optional<QPromise<PrintOutcome>> pending;
    QFuture<PrintOutcome> printKitchenTicketsForItems(AppDatabase&, const KitchenTicketData& header,
                                                      const std::vector<SalePrintItem>& items) override {
        KitchenTicketData ticket = header;
        ticket.items = items;
        tickets.push_back(ticket);
        // Not deferred: the future is ready at once and carries result.
        if (!deferred) return QtFuture::makeReadyFuture(result);
        pending.emplace();
        // start() puts the future in the running state, so anything watching it sees it unfinished
        // until the test calls addResult and finish.
        pending->start();
        return pending->future();
    }
};

class HoldViewModelsTest : public test::PosViewModelTest {
protected:
    void SetUp() override {
        PosViewModelTest::SetUp();
        // 7403 is also the PIN that approves a cashier's delete later on, and holds made under it
        // need no approval to delete.
        ASSERT_TRUE(auth->signIn("7403"));
        burger = product("برجر", 5000);
        table = t->ordersDao().insertTable(DiningTablesCompanion().set(&DiningTable::name, QString("طاولة 5")));
        // cart, auth, printer, business type and progress are all set here before any test calls
        // hold().
        holder.setCart(&cart);
        holder.setAuth(auth.get());
        holder.setPrinter(&kitchen);
        holder.setBusinessType(BusinessType::restaurant);
        holder.setPrintProgress(&progress);
        // finished(ok, message) sorts each result into successes or failures. printWarning arrives
        // on its own and can come after hold() has returned.
        QObject::connect(&holder, &CartHoldViewModel::finished,
                         [this](bool ok, const QString& m) { (ok ? successes : failures) << m; });
        QObject::connect(&holder, &CartHoldViewModel::printWarning, [this](const QString& m) { warnings << m; });
    }
    // Finds the fixture table's status by scanning every table. An empty string means the table
    // was not found.
    QString status() {
        for (const auto& row : t->ordersDao().allTables())
            if (row.id == table) return row.status;
        return {};
    }

    RecordingKitchen kitchen;
    PrintProgress progress;
    CartHoldViewModel holder;
    QStringList successes, failures, warnings;
    std::int64_t burger = 0, table = 0;
};

}  // namespace

TEST(TableMapRules, ColumnsByWidthAndStatusLooks) {
    // The cuts are at 600 and 1000. 599.5 still gives 2 columns, so the width is compared as is,
    // not rounded first.
    const std::vector<std::pair<double, int>> widths{{390, 2}, {599, 2}, {599.5, 2}, {600, 3}, {999, 3}, {1000, 4}, {1280, 4}};
    for (const auto& [width, columns] : widths) EXPECT_EQ(dining_tables::gridColumns(width), columns) << width;

    // Any status other than available and occupied, including an empty one, is shown with the
    // reserved look.
    const std::vector<std::tuple<const char*, const char*, const char*>> looks{
        {"available", "متاحة", "success"},
        {"occupied", "مشغولة", "danger"},
        {"reserved", "محجوزة", "warning"},
        {"cleaning", "محجوزة", "warning"},
        {"", "محجوزة", "warning"},
    };
    for (const auto& [status, label, color] : looks)
        EXPECT_EQ(dining_tables::statusLook(status), (dining_tables::StatusLook{label, color})) << status;

    // Blank is the usual four; junk and impossible counts are refused, never read as a number.
    const std::vector<std::pair<const char*, std::optional<std::int64_t>>> seats{
        {"6", 6},   {" 8 ", 8}, {"", 4},  {"٦", 6},           {"ستة", std::nullopt},
        {"2.5", std::nullopt}, {"0", std::nullopt}, {"-3", std::nullopt}, {"1001", std::nullopt}, {"12", 12}};
    // capacityEntry returns an object whose value() is the seat count, or nullopt when refused.
    // The rows show trimming, Arabic-Indic digits read as their values, whole positive numbers
    // only, and 1001 past the upper limit.
    for (const auto& [text, expected] : seats) EXPECT_EQ(dining_tables::capacityEntry(text).value(), expected) << text;
}

TEST_F(HoldViewModelsTest, TheHoldButtonIsLabelledByTableAndShopAndNeedsLines) {
    struct Case {
        BusinessType type;
        bool withTable;
        const char* label;
    };
    // The label depends on both the business type and whether the cart has a table. A restaurant
    // with a table has its own label, a restaurant without one and a pharmacy share another, and a
    // grocery has a third.
    const std::vector<Case> cases{{BusinessType::restaurant, true, "حفظ الطلب"},
                                  {BusinessType::restaurant, false, "تعليق"},
                                  {BusinessType::grocery, false, "حساب مفتوح"},
                                  {BusinessType::pharmacy, false, "تعليق"}};
    CartPanelViewModel panel;
    panel.setCart(&cart);
    EXPECT_FALSE(panel.canHold());  // an empty cart
    add(burger);
    EXPECT_TRUE(panel.canHold());
    for (const auto& c : cases) {
        panel.setBusinessType(c.type);
        // Setting or clearing the table between cases keeps the single cart line, so only the
        // label can change.
        cart.setTable(c.withTable ? std::optional<std::int64_t>(table) : std::nullopt,
                      c.withTable ? std::optional<QString>("طاولة 5") : std::nullopt);
        EXPECT_EQ(panel.holdButtonText(), c.label) << businessTypeName(c.type).toStdString();
    }
}

TEST_F(HoldViewModelsTest, HoldingShowsGreenThenOrangeWhenTheKitchenFailsLater) {
    cart.setTable(table, QString("طاولة 5"));
    add(burger, 2);
    // The kitchen answers later, so hold() has to report the saved order and empty the cart
    // without waiting for the print.
    kitchen.deferred = true;
    kitchen.result = {false, "تذكرة المطبخ (المطبخ): الطابعة غير متصلة"};
    holder.hold();
    // The first held order gets number TLR-000001, and later tests rely on that numbering.
    EXPECT_EQ(successes, QStringList{"تم حفظ طلب طاولة 5: TLR-000001"});
    EXPECT_TRUE(cart.state().isEmpty());
    EXPECT_EQ(status(), "occupied");
    ASSERT_EQ(kitchen.tickets.size(), 1u);
    EXPECT_EQ(kitchen.tickets[0].title, "طلب مطبخ");
    EXPECT_EQ(kitchen.tickets[0].cashierName, std::optional<QString>("مدير النظام"));
    EXPECT_TRUE(warnings.isEmpty());
    test::processEvents();
    // The progress stays busy while the deferred future is unfinished.
    EXPECT_TRUE(progress.busy());  // the tickets are still on their way
    // The promise is completed by hand with the failure result. The warning appears only after
    // events run, hence waitUntil.
    kitchen.pending->addResult(kitchen.result);
    kitchen.pending->finish();
    ASSERT_TRUE(test::waitUntil([&] { return !warnings.isEmpty(); }));
    EXPECT_EQ(warnings.front(), "تم حفظ الطلب، لكن تعذرت طباعة المطبخ: تذكرة المطبخ (المطبخ): الطابعة غير متصلة");
}

TEST_F(HoldViewModelsTest, AFailedHoldIsRedAndKeepsTheCart) {
    add(burger);
    // Closing every cash session makes the hold fail for lack of an open shift. Nothing is saved
    // and no ticket is asked for.
    t->connection().exec("UPDATE cash_sessions SET closed_at = 1");
    holder.hold();
    EXPECT_EQ(failures, QStringList{"تعذر حفظ الحساب: يجب فتح وردية للكاشير الحالي قبل حفظ الطلب"});
    EXPECT_EQ(cart.state().items.size(), 1u);
    EXPECT_TRUE(successes.isEmpty());
    EXPECT_TRUE(kitchen.tickets.empty());
}

TEST_F(HoldViewModelsTest, HeldInvoicesListResumesAndDeletes) {
    // The list exists before any hold, so its count must follow later commits rather than an
    // initial read.
    HeldInvoicesModel list;
    list.setCart(&cart);
    list.setAuth(auth.get());
    EXPECT_FALSE(list.deleteNeedsApproval());
    EXPECT_EQ(list.count(), 0);
    cart.setTable(table, QString("طاولة 5"));
    add(burger, 3);
    // The first hold has the table and three burgers. The second has one burger and no table, as
    // its details row shows below, because the first hold emptied the cart.
    holder.hold();
    add(burger);
    holder.hold();
    test::processEvents();  // committed changes reach the list
    ASSERT_EQ(list.count(), 2);
    const auto index = list.index(0);
    EXPECT_EQ(list.data(index, HeldInvoicesModel::NumberRole).toString(), "TLR-000002");  // newest first
    // One burger at 5000 cents, shown as 50.00 with the currency suffix.
    EXPECT_EQ(list.data(index, HeldInvoicesModel::TotalRole).toString(), "50.00 ج.م");
    EXPECT_EQ(list.data(list.index(1), HeldInvoicesModel::TableRole).toString(), "طاولة 5");
    // The table leads the details of a table's order; the time stays a left-to-right run.
    const QString when = list.data(list.index(1), HeldInvoicesModel::DateTimeRole).toString();
    EXPECT_EQ(list.data(list.index(1), HeldInvoicesModel::DetailsRole).toString(), "طاولة 5 - " + when);
    EXPECT_EQ(list.data(index, HeldInvoicesModel::DetailsRole).toString(),
              list.data(index, HeldInvoicesModel::DateTimeRole).toString());
    // Only the date part is compared, so the check does not depend on the time of day.
    EXPECT_TRUE(list.data(index, HeldInvoicesModel::DateTimeRole).toString().contains(
        QDateTime::currentDateTime().toString("yyyy/MM/dd")));

    QStringList outcomes;
    QObject::connect(&list, &HeldInvoicesModel::finished,
                     [&](bool ok, const QString& m) { outcomes << (ok ? "" : "refused: ") + m; });
    const auto firstId = list.data(list.index(1), HeldInvoicesModel::InvoiceIdRole).toLongLong();
    // Resuming loads the older order into the cart with its invoice number, table and quantity.
    // finished reports it with ok true, which the lambda records as the bare message.
    EXPECT_TRUE(list.resume(firstId));
    EXPECT_EQ(outcomes, QStringList{"تم تحميل الفاتورة TLR-000001"});
    EXPECT_EQ(cart.state().pendingInvoiceNumber, std::optional<QString>("TLR-000001"));
    EXPECT_EQ(cart.state().tableName, std::optional<QString>("طاولة 5"));
    EXPECT_EQ(cart.state().items.at(0).qty, 3);

    // The invoice number is wrapped in a left-to-right isolate, so its Latin letters and digits
    // keep their order inside the Arabic question.
    EXPECT_EQ(list.deleteQuestion("TLR-000002"),
              "هل تريد حذف الفاتورة المعلقة " + bidi::isolateLtr("TLR-000002") + "؟ لا يمكن التراجع عن الحذف.");
    // Removing the newer order leaves the table occupied because TLR-000001 still names it.
    // Removing that one as well frees the table.
    list.remove(list.data(index, HeldInvoicesModel::InvoiceIdRole).toLongLong());
    EXPECT_EQ(outcomes.last(), "تم حذف الفاتورة المعلقة TLR-000002");
    EXPECT_EQ(status(), "occupied");  // TLR-000001 still sits there
    list.remove(firstId);
    test::processEvents();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(status(), "available");
}

// A cashier deletes a held order only with a manager's PIN, checked on a worker.
TEST_F(HoldViewModelsTest, ACashierDeletesAHeldOrderWithAManagersPin) {
    add(burger);
    holder.hold();
    // A second staff member with role cashier and PIN 2580. Signing in as her makes deletes need a
    // manager's approval.
    test::addStaff(*t, "cashier", std::nullopt, PinHasher::hash("2580"));
    auth->logout();
    ASSERT_TRUE(auth->signIn("2580"));
    HeldInvoicesModel list;
    list.setCart(&cart);
    list.setAuth(auth.get());
    test::processEvents();
    ASSERT_EQ(list.count(), 1);
    EXPECT_TRUE(list.deleteNeedsApproval());
    QStringList deleted, failed;
    QObject::connect(&list, &HeldInvoicesModel::finished,
                     [&](bool ok, const QString& m) { (ok ? deleted : failed) << m; });
    const auto id = list.data(list.index(0), HeldInvoicesModel::InvoiceIdRole).toLongLong();

    list.remove(id);  // alone: refused by the service
    EXPECT_EQ(failed, QStringList{"حدث خطأ: حذف الفواتير المعلقة يحتاج موافقة المدير"});
    list.removeWithPin(id, "2580");  // her own PIN approves nothing
    // The PIN check runs on a worker, so checkingApproval is true as soon as removeWithPin
    // returns. The wrong-PIN error is set only when the check ends.
    EXPECT_TRUE(list.checkingApproval());
    ASSERT_TRUE(test::waitUntil([&] { return !list.checkingApproval(); }));
    EXPECT_EQ(list.approvalError(), "رمز المدير غير صحيح");
    EXPECT_EQ(failed.size(), 1) << "the PIN dialog stays open: nothing ended";
    list.removeWithPin(id, "7403");
    // The previous attempt's error is cleared at once when a new attempt starts. The delete itself
    // finishes later.
    EXPECT_EQ(list.approvalError(), "");
    ASSERT_TRUE(test::waitUntil([&] { return !deleted.isEmpty(); }));
    test::processEvents();
    EXPECT_EQ(list.count(), 0);
}

// The button on the sales screen counts what the held-invoices screen lists,
// and follows every hold, payment of a resumed order and delete.
TEST_F(HoldViewModelsTest, TheHeldCountFollowsHoldsPaymentsAndDeletes) {
    // Count and list are separate objects fed by the same committed changes, so each step checks
    // both.
    HeldInvoicesCount held;
    HeldInvoicesModel list;
    list.setCart(&cart);
    list.setAuth(auth.get());
    int changes = 0;
    QObject::connect(&held, &HeldInvoicesCount::countChanged, [&] { ++changes; });
    EXPECT_EQ(held.count(), 0);
    // Each step runs its action, lets committed changes arrive, then compares both counts with the
    // expected number.
    auto step = [&](const char* what, const std::function<void()>& action, int expected) {
        action();
        test::processEvents();  // committed changes reach both
        EXPECT_EQ(held.count(), expected) << what;
        EXPECT_EQ(list.count(), expected) << what;
    };
    step("a hold", [&] { add(burger); holder.hold(); }, 1);
    step("another", [&] { add(burger, 2); holder.hold(); }, 2);
    const auto newest = list.data(list.index(0), HeldInvoicesModel::InvoiceIdRole).toLongLong();
    const auto oldest = list.data(list.index(1), HeldInvoicesModel::InvoiceIdRole).toLongLong();
    step("a resume leaves it held until paid", [&] { ASSERT_TRUE(list.resume(oldest)); }, 2);
    step("a sale of something else", [&] {
        // A paid invoice inserted directly through the DAO is not held, so neither count moves.
        t->invoicesDao().insertInvoice(InvoicesCompanion()
                                           .set(&Invoice::invoiceNumber, QString("X-1"))
                                           .set(&Invoice::userId, std::int64_t{1})
                                           .set(&Invoice::subtotal, std::int64_t{100})
                                           .set(&Invoice::total, std::int64_t{100})
                                           .set(&Invoice::paidAmount, std::int64_t{100})
                                           .set(&Invoice::paymentMethod, QString("cash"))
                                           .set(&Invoice::status, QString("paid")));
    }, 2);
    step("the resumed order paid", [&] {
        // Marking the resumed order paid through raw SQL drops it from both. The models follow
        // database writes, not only calls made through the view models.
        t->connection().execute("UPDATE invoices SET status = 'paid' WHERE id = ?", {oldest});
    }, 1);
    step("a delete", [&] { list.remove(newest); }, 0);
    // The counts went 0, 1, 2, 2, 2, 1, 0, which is four changes, so countChanged must not fire
    // when a step leaves the number as it was.
    EXPECT_EQ(changes, 4) << "told only when the number changes";
}

// Thousands can be held: the screen reads them a page at a time, newest first,
// and a change reads again the rows already shown, not only the first page.
TEST_F(HoldViewModelsTest, TheHeldListReadsPagesAndKeepsWhatWasShownAfterAChange) {
    // Two full pages plus 7 rows, inserted in one transaction. Created times advance one second
    // every three rows, so the id has to break the ties.
    const int total = HeldInvoicesModel::kPageSize * 2 + 7;
    t->transaction([&] {
        for (int i = 0; i < total; ++i)
            t->invoicesDao().insertInvoice(InvoicesCompanion()
                                               .set(&Invoice::invoiceNumber, QString("H-%1").arg(i, 3, 10, QChar('0')))
                                               .set(&Invoice::userId, std::int64_t{1})
                                               .set(&Invoice::subtotal, std::int64_t{100})
                                               .set(&Invoice::total, std::int64_t{100})
                                               .set(&Invoice::paidAmount, std::int64_t{0})
                                               .set(&Invoice::paymentMethod, QString("pending"))
                                               .set(&Invoice::status, QString("pending"))
                                               .set(&Invoice::createdAt, QDateTime::fromSecsSinceEpoch(1'700'000'000 + i / 3)));
    });
    HeldInvoicesModel list;
    // No cart is set: listing and removing here use only auth.
    list.setAuth(auth.get());
    // Before any fetchMore only one page is held. An empty index asks about the list's top level.
    EXPECT_EQ(list.count(), HeldInvoicesModel::kPageSize);
    EXPECT_TRUE(list.canFetchMore({}));
    while (list.canFetchMore({})) list.fetchMore({});
    ASSERT_EQ(list.count(), total);
    // Newest first; three share each second, the id orders them.
    QStringList numbers;
    for (int row = 0; row < list.count(); ++row) numbers << list.data(list.index(row), HeldInvoicesModel::NumberRole).toString();
    QStringList expected;
    // The expected order reverses insertion: H-(total-1) comes first, and within a shared second
    // the higher id comes first.
    for (int i = total - 1; i >= 0; --i) expected << QString("H-%1").arg(i, 3, 10, QChar('0'));
    EXPECT_EQ(numbers, expected);

    // The newest row is removed after every page was read. The reload has to cover every row
    // shown, so the count drops by one instead of shrinking to one page.
    list.remove(list.data(list.index(0), HeldInvoicesModel::InvoiceIdRole).toLongLong());
    test::processEvents();
    EXPECT_EQ(list.count(), total - 1) << "every row shown is read again";
    EXPECT_FALSE(list.canFetchMore({}));
    EXPECT_EQ(list.data(list.index(0), HeldInvoicesModel::NumberRole).toString(), expected.at(1));
    // A list that has rows shows no empty title.
    EXPECT_EQ(list.emptyTitle(), "");
}

TEST_F(HoldViewModelsTest, TableMapOpensTablesAndAddsThem) {
    TableMapModel map;
    map.setCart(&cart);
    // The one table from SetUp, whose seats were left at the default 4.
    ASSERT_EQ(map.count(), 1);
    EXPECT_EQ(map.data(map.index(0), TableMapModel::SeatsRole).toString(), "4 مقاعد");
    EXPECT_EQ(map.data(map.index(0), TableMapModel::StatusLabelRole).toString(), "متاحة");
    int opened = 0;
    // Here finished is connected with ok only, and each successful open counts once.
    QObject::connect(&map, &TableMapModel::finished, [&](bool ok) { opened += ok ? 1 : 0; });

    // A free table keeps what the cart holds.
    add(burger);
    // Opening a free table keeps the line already in the cart and ties the cart to the table.
    map.open(table);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(cart.state().tableId, std::optional<std::int64_t>(table));
    EXPECT_EQ(cart.state().items.size(), 1u);
    holder.hold();
    test::processEvents();
    // After the hold and processed events, the table is occupied and shown with the danger colour.
    EXPECT_EQ(map.data(map.index(0), TableMapModel::StatusColorRole).toString(), "danger");

    // An occupied table replaces the cart with its order.
    add(burger, 5);
    // The five burgers just added are dropped: the cart now holds the table's held order, one
    // burger under TLR-000001.
    map.open(table);
    EXPECT_EQ(cart.state().pendingInvoiceNumber, std::optional<QString>("TLR-000001"));
    ASSERT_EQ(cart.state().items.size(), 1u);
    EXPECT_EQ(cart.state().items[0].qty, 1);

    struct Case {
        QString name;
        const char* seats;
        const char* error;
        int count;
    };
    // Each row gives the error expected from addTable (empty on success) and the table count
    // afterwards. A name is required and may have at most 50 characters, and seats must be a whole
    // number, blank meaning 4.
    const std::vector<Case> cases{
        {"", "4", "اسم الطاولة مطلوب", 1},
        {QString(51, u'ط'), "4", "اسم الطاولة يجب ألا يزيد عن 50 حرفاً", 1},
        {"التراس", "ستة", "عدد المقاعد: اكتب رقمًا صحيحًا بدون كسور أو حروف", 1},
        {"التراس", "", "", 2},  // blank: the usual four
        {QString(50, u'ط'), "2", "", 3},
    };
    for (const auto& c : cases) {
        // addTable returns its error text at once. A new row appears in the model only after
        // events are processed.
        EXPECT_EQ(map.addTable(c.name, c.seats), c.error) << c.name.toStdString();
        test::processEvents();
        EXPECT_EQ(map.count(), c.count);
    }
    EXPECT_EQ(map.data(map.index(1), TableMapModel::NameRole).toString(), "التراس");
    EXPECT_EQ(map.data(map.index(1), TableMapModel::SeatsRole).toString(), "4 مقاعد");
    EXPECT_EQ(map.columnsFor(599), 2);
}
