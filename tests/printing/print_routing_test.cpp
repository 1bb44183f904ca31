/*
 * Tests how stored print settings are decoded and saved, how kitchen lines are built from cart and
 * held items, and how PrintingService routes receipts and kitchen tickets. RecordingOutput notes
 * each document handed to it: its job name, printer, copies, page width and the thread that
 * printed it. It can also throw for chosen printer URLs. DispatchTest fills a temporary database
 * with routed and unrouted categories and the printers() set, and each test reads its outcome
 * through settled, so the job runs off the test thread. The last tests drive SystemPrintOutput
 * directly and read the resulting file back with the pdf_inspect helpers.
 */
#include "core/business/starter_data_service.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/products_dao.h"
#include "core/errors/app_error.h"
#include "core/printing/kitchen_items.h"
#include "core/printing/print_progress.h"
#include "core/printing/printing_service.h"
#include "core/settings/settings_dao.h"
#include "pdf_inspect.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QThread>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// Records every document handed to the print service; can refuse named printers.
struct RecordingOutput : PrintOutput {
    // One entry per document that reached print; thread is compared with the test thread to show
    // that spooling ran in the background.
    struct Sent {
        QString jobName;
        QString printer;
        int copies;
        double width;
        QThread* thread;
    };
    // Kept in call order, so tests assert the order of dispatch.
    std::vector<Sent> sent;
    // Printer URLs that throw instead of recording; "<dialog>" could be listed to fail the dialog
    // path.
    QStringList failing;
    void print(const PrintDocument& doc, const std::optional<PosPrinterProfile>& printer, int copies) override {
        // No profile means the print dialog's path, recorded under the name "<dialog>".
        const QString name = printer ? printer->url : QStringLiteral("<dialog>");
        // Throws before recording, so a failing printer never appears in sent; later tests expect
        // this message inside their error texts.
        if (failing.contains(name)) throw AppError(QStringLiteral("الطابعة غير متصلة"), "offline");
        // width is the page width in points, millimetres × 72 / 25.4: 80mm paper gives 226.77.
        sent.push_back({doc.jobName, name, copies, doc.pageWidth, QThread::currentThread()});
    }
};

// Waits without taking the job over: blocking on a future that has not started
// runs its job on the waiting thread.
PrintOutcome settled(QFuture<PrintOutcome> future) {
    while (!future.isFinished()) QThread::msleep(5);
    // result() is read only after isFinished, so it returns at once with the outcome the
    // background job produced.
    return future.result();
}

// Six profiles: counter with two copies, counter2 with copies as text and no role, kitchen and bar
// with roles, off disabled, and nourl whose address is blank. extra is spliced in after the last
// object, inside the array, so it must begin with a comma.
QString printers(const QString& extra = {}) {
    return QStringLiteral(
               R"([{"id":"counter","name":"الكاشير","url":"COUNTER","role":"cashier","paperSize":"80mm","copies":2,"enabled":true},
        {"id":"counter2","name":"كاشير 2","url":"COUNTER2","paperSize":"A5","copies":"1"},
        {"id":"kitchen","name":"المطبخ","url":"KITCHEN","role":"kitchen","paperSize":"80mm"},
        {"id":"bar","name":"البار","url":"BAR","role":"drinks","paperSize":"56mm"},
        {"id":"off","name":"معطلة","url":"OFF","enabled":false},
        {"id":"nourl","name":"بلا عنوان","url":"  "}%1])")
        .arg(extra);
}

}  // namespace

TEST(PrintRouting, DecodesStoredSettingsForgivingly) {
    // The stored values include duplicate ids, an unknown id, zero and non-numeric category keys,
    // a route given as a string, an empty route, text booleans and a negative copy count.
    const auto s = PrintRoutingSettings::fromSettings({
        {"printers_json", printers(R"(,{"url":"LAN-1","enabled":"false"})")},
        {"receipt_printer_ids", R"(["counter","counter","off","ghost"])"},
        {"category_printer_routes", R"({"3":["kitchen","kitchen"],"0":["bar"],"abc":["bar"],"7":"bar","9":[]})"},
        {"auto_print_after_sale", "1"},
        {"print_copies", "-2"},
        {"receipt_visible_fields", R"({"qrCode": false, "logo": false})"},
    });
    // Five of the six base profiles remain, since nourl's address is only spaces, and LAN-1 makes
    // six.
    ASSERT_EQ(s.printers.size(), 6u);          // the one without an address is dropped
    EXPECT_EQ(s.printers.back().id, "LAN-1");  // id and name fall back to the address
    EXPECT_EQ(s.printers.back().name, "LAN-1");
    EXPECT_TRUE(s.printers.back().enabled);  // "false" as text is not the boolean false
    // counter2 stored its copies as the text "1", which still decodes to the number 1.
    EXPECT_EQ(s.printerById("counter2")->copies, 1);
    EXPECT_EQ(s.printerById("kitchen")->role, "kitchen");
    // A profile stored without a role gets cashier.
    EXPECT_EQ(s.printerById("counter2")->role, "cashier");
    // The duplicate counter is dropped, keeping the first; the disabled and unknown ids stay in
    // the id list.
    EXPECT_EQ(s.receiptPrinterIds, QStringList({"counter", "off", "ghost"}));
    // Only counter resolves: off is disabled and ghost matches no profile.
    ASSERT_EQ(s.receiptPrinters().size(), 1u);
    // Only category 3 remains: keys 0 and abc are rejected, the string value and the empty list
    // are dropped, and the repeated kitchen is removed.
    EXPECT_EQ(s.categoryPrinterRoutes, (QMap<std::int64_t, QStringList>{{3, {"kitchen"}}}));
    EXPECT_FALSE(s.autoPrintReceipt);  // only "true" is true
    // The key is absent, so kitchen printing reads as on.
    EXPECT_TRUE(s.kitchenPrintEnabled);
    // A negative copy count falls back to 1.
    EXPECT_EQ(s.printCopies, 1);
    EXPECT_FALSE(s.receiptOptions.qrCode);  // the QR code's switch sits beside the 22 section keys
    EXPECT_FALSE(s.receiptOptions.isVisible("logo"));
    // Only two keys were stored, yet the options carry all 22 section keys.
    EXPECT_EQ(s.receiptOptions.visibleFields.size(), 22);
    // Unparseable JSON, or JSON of the wrong shape, gives empty collections rather than an error.
    const auto broken = PrintRoutingSettings::fromSettings(
        {{"printers_json", "{"}, {"receipt_printer_ids", "x"}, {"category_printer_routes", "[1]"}});
    EXPECT_TRUE(broken.printers.empty() && broken.receiptPrinterIds.isEmpty() &&
                broken.categoryPrinterRoutes.isEmpty());
    EXPECT_EQ(PosPrinterProfile::roleLabel("drinks"), "مشروبات / بار");

    // Saving then loading gives back equal settings; save also writes keys that were never stored,
    // such as the receipt font size as "10.0".
    TempDatabase t;
    s.save(*t);
    EXPECT_EQ(PrintRoutingSettings::load(*t), s);
    EXPECT_EQ(t->settingsDao().getValue("receipt_font_size"), std::optional<QString>("10.0"));
}

// The three printer switches as the dispatch reads them: only "true" is on;
// absent, the two printing switches are on and the print dialog off.
TEST(PrintRouting, PrinterSwitchesReadOnlyTrueAsOn) {
    // Each switch paired with the value it takes when its key is absent.
    const struct {
        const char* key;
        bool absent;
    } keys[]{{"auto_print_after_sale", true}, {"kitchen_print_enabled", true}, {"fallback_system_print", false}};
    const struct {
        const char* stored;
        bool expected;
    } cases[]{{"true", true}, {"false", false}, {"1", false}, {"yes", false}, {"TRUE", false}};
    for (const auto& k : keys) {
        // Maps each key to the field it sets, so one loop covers all three switches.
        auto read = [&](const SettingsMap& stored) {
            const auto s = PrintRoutingSettings::fromSettings(stored);
            return QString(k.key) == "auto_print_after_sale"   ? s.autoPrintReceipt
                   : QString(k.key) == "kitchen_print_enabled" ? s.kitchenPrintEnabled
                                                               : s.fallbackSystemPrint;
        };
        EXPECT_EQ(read({}), k.absent) << k.key << " absent";
        for (const auto& c : cases) EXPECT_EQ(read({{k.key, c.stored}}), c.expected) << k.key << " = " << c.stored;
    }
}

// Profiles are stored with their keys in field order, copies a number and enabled a boolean.
TEST(PrintRouting, ProfilesAreWrittenInFieldOrder) {
    PrintRoutingSettings s;
    // A name with embedded quotes checks that the writer escapes them.
    PosPrinterProfile kitchen{"k1", "مطبخ \"1\"", "KITCHEN", "kitchen", "56mm", 2, false};
    PosPrinterProfile counter{"COUNTER", "COUNTER", "COUNTER", "cashier", "80mm", 1, true};
    s.printers = {kitchen, counter};
    TempDatabase t;
    s.save(*t);
    // Compared byte for byte, which pins the key order, copies as an unquoted number and enabled
    // as a bare boolean.
    EXPECT_EQ(t->settingsDao().getValue("printers_json")->toUtf8(),
              QByteArray(R"([{"id":"k1","name":"مطبخ \"1\"","url":"KITCHEN","role":"kitchen","paperSize":"56mm",)"
                         R"("copies":2,"enabled":false},{"id":"COUNTER","name":"COUNTER","url":"COUNTER",)"
                         R"("role":"cashier","paperSize":"80mm","copies":1,"enabled":true}])"));
    EXPECT_EQ(PrintRoutingSettings::load(*t).printers, s.printers);
}

TEST(KitchenItems, SaleLinesAndOfferComponents) {
    CartItem shawarma;
    shawarma.productId = 5;
    shawarma.name = "شاورما";
    shawarma.qty = 2;
    shawarma.notes = "حار";
    CartItem offer;
    offer.productId = 9;
    offer.name = "عرض";
    offer.isOffer = true;
    offer.qty = 3;
    // Each component's first field becomes the ticket line's product id, and its last field is the
    // count in one offer.
    offer.bundleComponents = {{3, std::nullopt, "برجر", 1}, {4, std::nullopt, "كولا", 2}};
    // The offer line itself is not sent to the kitchen; its components are.
    const auto items = buildKitchenPrintItemsForCart({shawarma, offer});
    ASSERT_EQ(items.size(), 3u);
    // Notes join the name after a dash; a line from a plain sale is an add.
    EXPECT_EQ(items[0], (SalePrintItem{5, "شاورما - حار", 2, "add"}));
    // Component quantity times the offer's quantity: 1 × 3 = 3 burgers and 2 × 3 = 6 colas, each
    // tagged with the offer's name in parentheses.
    EXPECT_EQ(items[1], (SalePrintItem{3, "برجر (عرض)", 3, "add"}));
    EXPECT_EQ(items[2], (SalePrintItem{4, "كولا (عرض)", 6, "add"}));
}

// Re-holding prints only the difference from what the kitchen already has.
TEST(KitchenItems, DeltaAddsVoidsAndCancelsRemovedLines) {
    auto storedLine = [](std::int64_t product, const QString& name, std::int64_t qty) {
        InvoiceItem i;
        i.productId = product;
        i.productNameSnapshot = name;
        i.qty = qty;
        return i;
    };
    auto cartLine = [](std::int64_t product, const QString& name, std::int64_t qty) {
        CartItem c;
        c.productId = product;
        c.name = name;
        c.qty = qty;
        return c;
    };
    // The kitchen already has two of product 1 and two of product 2.
    const std::vector<InvoiceItem> stored{storedLine(1, "قهوة", 2), storedLine(2, "شاي", 2)};
    // 5 in the cart against 2 already sent gives an add of 3; the unchanged line prints nothing.
    EXPECT_EQ(buildKitchenDeltaPrintItems({cartLine(1, "قهوة", 5), cartLine(2, "شاي", 2)}, stored),
              (std::vector<SalePrintItem>{{1, "قهوة", 3, "add"}}));
    // 1 against 2 gives a void of 1.
    EXPECT_EQ(buildKitchenDeltaPrintItems({cartLine(1, "قهوة", 1), cartLine(2, "شاي", 2)}, stored),
              (std::vector<SalePrintItem>{{1, "قهوة", 1, "void"}}));
    // A line gone from the cart is voided in full: 2.
    EXPECT_EQ(buildKitchenDeltaPrintItems({cartLine(2, "شاي", 2)}, stored),
              (std::vector<SalePrintItem>{{1, "قهوة", 2, "void"}}));
    // Changing notes cancels the old line and adds the new one.
    CartItem noted = cartLine(1, "قهوة", 2);
    noted.notes = "بدون سكر";
    // The new noted line is listed before the void of the old one.
    EXPECT_EQ(buildKitchenDeltaPrintItems({noted, cartLine(2, "شاي", 2)}, stored),
              (std::vector<SalePrintItem>{{1, "قهوة - بدون سكر", 2, "add"}, {1, "قهوة", 2, "void"}}));
    // A removed offer line voids each stored component.
    InvoiceItem offer = storedLine(9, "عرض", 2);
    offer.bundleComponentsJson = R"([{"productId":3,"qty":1,"name":"برجر"}])";
    // 2 offers of one burger each: a void of 2 × 1 = 2.
    EXPECT_EQ(buildKitchenDeltaPrintItems({}, {offer}), (std::vector<SalePrintItem>{{3, "برجر (عرض)", 2, "void"}}));
    // A held line comes back with its notes inside its name; the same dish
    // added again with the same notes is a second line of the same key, and
    // both count against what the kitchen has.
    const std::vector<InvoiceItem> heldNoted{storedLine(1, "قهوة - بدون سكر", 1)};
    CartItem again = cartLine(1, "قهوة", 2);
    again.notes = "بدون سكر";
    // The two cart lines share one key, 1 + 2 = 3 against 1 held, so an add of 2.
    EXPECT_EQ(buildKitchenDeltaPrintItems({cartLine(1, "قهوة - بدون سكر", 1), again}, heldNoted),
              (std::vector<SalePrintItem>{{1, "قهوة - بدون سكر", 2, "add"}}));
    // 1 + 1 = 2 in the cart against 3 held, so a void of 1.
    EXPECT_EQ(buildKitchenDeltaPrintItems({cartLine(1, "قهوة - بدون سكر", 1), cartLine(1, "قهوة - بدون سكر", 1)},
                                          {storedLine(1, "قهوة - بدون سكر", 3)}),
              (std::vector<SalePrintItem>{{1, "قهوة - بدون سكر", 1, "void"}}));
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs the starter setup before the rows below are inserted.
        StarterDataService(*t).ensureReady();
        auto category = [&](const QString& name) {
            return t->categoriesDao().insertCategory(CategoriesCompanion()
                                                         .set(&Category::nameAr, name)
                                                         .set(&Category::icon, QString("x"))
                                                         .set(&Category::color, QString("#000000")));
        };
        // Dishes route to the kitchen; drinks route to the bar, the kitchen and the disabled off
        // printer, as the routes written below set.
        dishes = category("أطباق");
        drinks = category("مشروبات");
        auto product = [&](const QString& name, std::int64_t cat) {
            return t->productsDao().insertProduct(ProductsCompanion()
                                                      .set(&Product::nameAr, name)
                                                      .set(&Product::unitPrice, std::int64_t{100})
                                                      .set(&Product::categoryId, cat));
        };
        burger = product("برجر", dishes);
        cola = product("كولا", drinks);
        // A third category with no route, so the cake reaches no kitchen printer.
        const auto unrouted = t->categoriesDao().insertCategory(CategoriesCompanion()
                                                                    .set(&Category::nameAr, QString("حلويات"))
                                                                    .set(&Category::icon, QString("x"))
                                                                    .set(&Category::color, QString("#000000")));
        cake = product("كيك", unrouted);
        // Receipts go to counter (80mm, 2 copies) and counter2 (A5), and kitchen printing is on;
        // other switches keep what the starter setup or the defaults leave.
        t->settingsDao().setValues(
            {{"printers_json", printers()},
             {"receipt_printer_ids", R"(["counter","counter2"])"},
             {"category_printer_routes",
              QString(R"({"%1":["kitchen"],"%2":["bar","kitchen","off"]})").arg(dishes).arg(drinks)},
             {"kitchen_print_enabled", "true"}});
        // Expected job names in the tests end with this invoice number.
        job.receipt.invoiceNumber = "RST-000001";
        job.receipt.businessName = "مطعم";
    }
    // Only product and name are set; every other field keeps CartItem's default.
    CartItem line(std::int64_t product, const QString& name) {
        CartItem c;
        c.productId = product;
        c.name = name;
        return c;
    }
    TempDatabase t;
    RecordingOutput output;
    SalePrintJob job;
    // Row ids from the inserts in SetUp.
    std::int64_t dishes = 0, drinks = 0, burger = 0, cola = 0, cake = 0;
};

TEST_F(DispatchTest, ReceiptsGoToEachReceiptPrinterAndTicketsFollowTheRoutes) {
    job.kitchenLines = {line(burger, "برجر"), line(cola, "كولا"), line(cake, "كيك")};
    PrintingService service(output);
    // Four documents: a receipt for each of the two receipt printers, then one ticket for the
    // kitchen and one for the bar.
    const auto outcome = settled(service.printSaleDocuments(*t, job));
    EXPECT_TRUE(outcome.ok) << outcome.errorText.toStdString();
    ASSERT_EQ(output.sent.size(), 4u);
    EXPECT_EQ(output.sent[0].printer, "COUNTER");
    // Copies come from the counter profile's own setting of 2.
    EXPECT_EQ(output.sent[0].copies, 2);
    // 80 × 72 / 25.4 ≈ 226.77 points.
    EXPECT_NEAR(output.sent[0].width, 226.77, 0.1);
    // A5 is 148mm wide: 148 × 72 / 25.4 ≈ 419.53 points.
    EXPECT_EQ(output.sent[1].printer, "COUNTER2");
    EXPECT_NEAR(output.sent[1].width, 419.53, 0.1);  // each printer's own paper
    EXPECT_EQ(output.sent[0].jobName, "فاتورة RST-000001");
    // Kitchen first (met first through the burger), then the bar; cake has no route.
    EXPECT_EQ(output.sent[2].printer, "KITCHEN");
    EXPECT_EQ(output.sent[2].jobName, "طلب مطبخ RST-000001");
    EXPECT_EQ(output.sent[3].printer, "BAR");
    for (const auto& sent : output.sent) EXPECT_NE(sent.thread, QThread::currentThread()) << "spooled on the UI thread";
    // Calls the routing directly to inspect its groups: each group pairs a printer with its items,
    // in the order printers are first met.
    const auto groups = PrintingService::routeKitchenItems(*t, buildKitchenPrintItemsForCart(job.kitchenLines),
                                                           PrintRoutingSettings::load(*t))
                            .groups;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].second.size(), 2u);  // burger and cola both reach the kitchen
    // Only the cola reaches the bar; the cake is in no group and the disabled off printer forms
    // none.
    EXPECT_EQ(groups[1].second.size(), 1u);
}

// A held order paid after more was added: the kitchen gets an amended order
// with only the new pieces; a held order without changes sends no ticket.
TEST_F(DispatchTest, AResumedHeldOrderSendsOnlyWhatChangedAsAnAmendedOrder) {
    // Receipts off, so only kitchen output is recorded.
    t->settingsDao().setValue("auto_print_after_sale", "false");
    InvoiceItem heldCola;  // routed to the bar and the kitchen
    heldCola.productId = cola;
    heldCola.productNameSnapshot = "كولا";
    heldCola.qty = 2;
    CartItem colaLine = line(cola, "كولا");
    colaLine.qty = 2;
    CartItem burgerLine = line(burger, "برجر");  // the kitchen only
    burgerLine.qty = 1;
    job.kitchenLines = {colaLine, burgerLine};
    // The held cola matches the cart's 2 colas, so only the new burger is a change, and it routes
    // to the kitchen alone.
    job.kitchenHeldItems = std::vector<InvoiceItem>{heldCola};
    PrintingService service(output);
    const auto outcome = settled(service.printSaleDocuments(*t, job));
    EXPECT_TRUE(outcome.ok) << outcome.errorText.toStdString();
    ASSERT_EQ(output.sent.size(), 1u);  // the cola went to the bar when it was held
    EXPECT_EQ(output.sent[0].printer, "KITCHEN");
    EXPECT_EQ(output.sent[0].jobName, "تعديل طلب RST-000001");

    output.sent.clear();
    // The cart now equals what was held: no change and no ticket, and the outcome is still ok.
    job.kitchenLines = {colaLine};
    EXPECT_TRUE(settled(service.printSaleDocuments(*t, job)).ok);
    EXPECT_TRUE(output.sent.empty());
}

// Tickets of a hold: routed like a sale's, nothing at all when kitchen printing is off.
TEST_F(DispatchTest, KitchenTicketsForItemsFollowTheRoutesAndTheSwitch) {
    KitchenTicketData header;
    header.invoiceNumber = "RST-000002";
    header.title = "طلب مطبخ";
    const std::vector<SalePrintItem> items{{burger, "برجر", 2, "add"}, {cola, "كولا", 1, "void"}};
    PrintingService service(output);
    // The voided cola still routes: the kitchen, which gets both lines, then the bar.
    EXPECT_TRUE(settled(service.printKitchenTicketsForItems(*t, header, items)).ok);
    ASSERT_EQ(output.sent.size(), 2u);
    EXPECT_EQ(output.sent[0].printer, "KITCHEN");
    EXPECT_EQ(output.sent[0].jobName, "طلب مطبخ RST-000002");
    EXPECT_EQ(output.sent[1].printer, "BAR");

    output.sent.clear();
    // The bar throws; the outcome fails and its error carries the printer's message.
    output.failing = {"BAR"};
    const auto failed = settled(service.printKitchenTicketsForItems(*t, header, items));
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.errorText.contains("الطابعة غير متصلة")) << failed.errorText.toStdString();

    output.sent.clear();
    // With kitchen printing off, the future is already finished when returned, so its result is
    // read directly.
    t->settingsDao().setValue("kitchen_print_enabled", "false");
    const auto off = service.printKitchenTicketsForItems(*t, header, items);
    EXPECT_TRUE(off.isFinished());
    EXPECT_TRUE(off.result().ok);
    EXPECT_TRUE(output.sent.empty());
}

TEST_F(DispatchTest, AFailingReceiptPrinterDoesNotStopTheKitchen) {
    job.kitchenLines = {line(burger, "برجر")};
    // The counter throws, yet counter2 and the kitchen still print.
    output.failing = {"COUNTER"};
    const auto outcome = settled(PrintingService(output).printSaleDocuments(*t, job));
    EXPECT_FALSE(outcome.ok);
    // The error names the document kind and the failing printer's name, then the printer's
    // message.
    EXPECT_EQ(outcome.errorText, "الإيصال (الكاشير): الطابعة غير متصلة");
    ASSERT_EQ(output.sent.size(), 2u);
    EXPECT_EQ(output.sent[0].printer, "COUNTER2");
    EXPECT_EQ(output.sent[1].printer, "KITCHEN");

    output.sent.clear();
    output.failing = {"KITCHEN"};
    const auto kitchenDown = settled(PrintingService(output).printSaleDocuments(*t, job));
    EXPECT_EQ(kitchenDown.errorText, "تذكرة المطبخ (المطبخ): الطابعة غير متصلة");
}

TEST_F(DispatchTest, FallbackDialogAutoPrintOffAndKitchenOff) {
    // No usable receipt printer and the dialog chosen: the print dialog, once,
    // with the default paper and copies.
    t->settingsDao().setValues({{"receipt_printer_ids", R"(["off","ghost"])"},
                                {"print_copies", "3"},
                                {"default_paper_size", "A4"},
                                {"fallback_system_print", "true"}});
    EXPECT_TRUE(settled(PrintingService(output).printSaleDocuments(*t, job)).ok);
    // One dialog document with print_copies 3 at A4 width, 210 × 72 / 25.4 ≈ 595.28; the job has
    // no kitchen lines, so there is no ticket.
    ASSERT_EQ(output.sent.size(), 1u);
    EXPECT_EQ(output.sent[0].printer, "<dialog>");
    EXPECT_EQ(output.sent[0].copies, 3);
    EXPECT_NEAR(output.sent[0].width, 595.28, 0.1);

    output.sent.clear();
    // Dialog off: no receipt at all, and the outcome is still ok.
    t->settingsDao().setValue("fallback_system_print", "false");
    EXPECT_TRUE(settled(PrintingService(output).printSaleDocuments(*t, job)).ok);
    EXPECT_TRUE(output.sent.empty());

    // Receipts off, kitchen on: tickets still print.
    t->settingsDao().setValue("auto_print_after_sale", "false");
    job.kitchenLines = {line(burger, "برجر")};
    EXPECT_TRUE(settled(PrintingService(output).printSaleDocuments(*t, job)).ok);
    ASSERT_EQ(output.sent.size(), 1u);
    EXPECT_EQ(output.sent[0].printer, "KITCHEN");

    output.sent.clear();
    t->settingsDao().setValue("kitchen_print_enabled", "false");
    EXPECT_TRUE(settled(PrintingService(output).printSaleDocuments(*t, job)).ok);
    EXPECT_TRUE(output.sent.empty());
}

// Without a receipt printer and with the dialog off (a new shop's setting), a
// sale prints no receipt and opens no dialog; the first sale of the run says
// why, later ones do not repeat it. The kitchen still gets its tickets.
TEST_F(DispatchTest, WithoutAReceiptPrinterASaleOpensNoDialogAndSaysSoOncePerRun) {
    struct CountingChooser : RecordingOutput {
        int asked = 0;
        // Counts every call, so the test can show that the dialog is never asked for.
        std::optional<PosPrinterProfile> choosePrinter(const QString&) override {
            ++asked;
            return std::nullopt;
        }
    } chooser;
    EXPECT_EQ(t->settingsDao().getValue("fallback_system_print"), std::optional<QString>("false"))
        << "a new shop starts without the dialog";
    t->settingsDao().setValue("receipt_printer_ids", R"(["off","ghost"])");
    job.kitchenLines = {line(burger, "برجر")};
    PrintingService service(chooser);
    // The first sale is ok and carries the setup notice.
    const auto first = settled(service.printSaleDocuments(*t, job));
    EXPECT_TRUE(first.ok) << first.errorText.toStdString();
    EXPECT_EQ(first.notice, "لم يتم اختيار طابعة للفواتير — اضبطها من إعدادات الطباعة");
    const auto second = settled(service.printSaleDocuments(*t, job));
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.notice, "") << "told once per run, not every sale";
    EXPECT_EQ(chooser.asked, 0) << "no print dialog";
    // Two sales, one kitchen ticket each, and no receipts.
    ASSERT_EQ(chooser.sent.size(), 2u);
    for (const auto& sent : chooser.sent) EXPECT_EQ(sent.printer, "KITCHEN");

    // Receipts switched off: nothing to say about their printer.
    t->settingsDao().setValue("auto_print_after_sale", "false");
    // A new service with receipts off gives no notice.
    EXPECT_EQ(settled(PrintingService(chooser).printSaleDocuments(*t, job)).notice, "");
    // A new run says it again.
    t->settingsDao().setValue("auto_print_after_sale", "true");
    // With receipts on again, another new service gives the notice again; it is the same text
    // noReceiptPrinterNotice returns.
    EXPECT_EQ(settled(PrintingService(chooser).printSaleDocuments(*t, job)).notice, noReceiptPrinterNotice());
}

// Kitchen lines that no enabled printer takes are named, for a hold as for a
// sale; with kitchen printing off nothing is said.
TEST_F(DispatchTest, KitchenLinesWithoutAPrinterAreNamed) {
    KitchenTicketData header;
    header.invoiceNumber = "RST-000003";
    header.title = "طلب مطبخ";
    PrintingService service(output);
    // Each case lists its items, the expected ticket count and the expected notice.
    const struct {
        const char* name;
        std::vector<SalePrintItem> items;
        std::size_t tickets;
        QString notice;
    } cases[]{
        {"every line routed", {{burger, "برجر", 1, "add"}}, 1, ""},
        {"one line without a route", {{burger, "برجر", 1, "add"}, {cake, "كيك", 2, "add"}}, 1,
         "لم تُرسل للمطبخ: كيك (لا توجد طابعة لفئاتها) — اضبطها من إعدادات الطباعة"},
        {"no line routed", {{cake, "كيك", 2, "add"}, {0, "صنف يدوي", 1, "add"}}, 0,
         "لم يُرسل شيء للمطبخ: لا توجد طابعة مطبخ لفئات هذه الأصناف — اضبطها من إعدادات الطباعة"},
        {"many without a route",
         {{burger, "برجر", 1, "add"}, {cake, "كيك", 1, "add"}, {0, "أ", 1, "add"}, {0, "ب", 1, "add"},
          {0, "ج", 1, "add"}, {cake, "كيك", 1, "void"}},
         1, "لم تُرسل للمطبخ: كيك، أ، ب و1 غيرها (لا توجد طابعة لفئاتها) — اضبطها من إعدادات الطباعة"},
    };
    for (const auto& c : cases) {
        output.sent.clear();
        const auto outcome = settled(service.printKitchenTicketsForItems(*t, header, c.items));
        EXPECT_TRUE(outcome.ok) << c.name;
        EXPECT_EQ(output.sent.size(), c.tickets) << c.name;
        EXPECT_EQ(outcome.notice, c.notice) << c.name;
    }
    // A restaurant sale whose lines reach no kitchen printer says so too.
    job.kitchenLines = {line(cake, "كيك")};
    t->settingsDao().setValue("auto_print_after_sale", "false");
    // A sale whose only line is the cake gives the same notice as the no-route case.
    EXPECT_EQ(settled(service.printSaleDocuments(*t, job)).notice, cases[2].notice);
    t->settingsDao().setValue("kitchen_print_enabled", "false");
    // Kitchen printing off: nothing is said even though no line is routed.
    EXPECT_EQ(settled(service.printKitchenTicketsForItems(*t, header, cases[2].items)).notice, "");
}

// A reprint goes to the counter's printer; without one, to the dialog only
// when the shop chose it, else it fails saying no printer is set.
TEST_F(DispatchTest, AReprintGoesToTheReceiptPrinterOrSaysNoneIsSet) {
    ReceiptData receipt;
    receipt.invoiceNumber = "TLR-000009";
    const struct {
        const char* name;
        const char* receiptPrinters;
        const char* dialog;
        QString printer;  // "" when nothing is sent
        double width;
        bool ok;
    } cases[]{
        {"the first receipt printer on its own paper", R"(["counter2","counter"])", "false", "COUNTER2", 419.53, true},
        {"no printer, dialog chosen", R"(["off"])", "true", "<dialog>", 595.28, true},
        {"no printer, no dialog", "[]", "false", "", 0, false},
    };
    // Every case expects 2 copies from print_copies, including counter2, whose profile holds 1.
    t->settingsDao().setValues({{"default_paper_size", "A4"}, {"print_copies", "2"}});
    PrintingService service(output);
    for (const auto& c : cases) {
        output.sent.clear();
        t->settingsDao().setValues({{"receipt_printer_ids", c.receiptPrinters}, {"fallback_system_print", c.dialog}});
        // planReprint builds the plan from the loaded settings and start runs it.
        const auto outcome = settled(service.start(PrintingService::planReprint(PrintRoutingSettings::load(*t), receipt)));
        EXPECT_EQ(outcome.ok, c.ok) << c.name;
        if (c.printer.isEmpty()) {
            EXPECT_TRUE(output.sent.empty()) << c.name;
            // With no printer and no dialog, the notice text becomes the error.
            EXPECT_EQ(outcome.errorText, noReceiptPrinterNotice()) << c.name;
            continue;
        }
        ASSERT_EQ(output.sent.size(), 1u) << c.name;
        EXPECT_EQ(output.sent[0].printer, c.printer) << c.name;
        EXPECT_NEAR(output.sent[0].width, c.width, 0.1) << c.name;
        EXPECT_EQ(output.sent[0].copies, 2) << c.name;
        EXPECT_EQ(output.sent[0].jobName, "فاتورة TLR-000009") << c.name;
    }
}

// A test page: the fixed test receipt on the printer's own paper, once, named after the shop.
TEST_F(DispatchTest, ATestPrintSendsTheTestReceiptOnceOnThePrintersPaper) {
    // A copy of the bar profile on 56mm paper, with copies raised to 3 while the plan still asks
    // for 1.
    PosPrinterProfile bar = *PrintRoutingSettings::load(*t).printerById("bar");
    bar.copies = 3;
    const QDateTime now(QDate(2025, 5, 25), QTime(16, 30));
    // The slash in the shop name becomes a dash in the job name, as the expectations show.
    const PrintPlan plan = PrintingService::planTestPrint(bar, "مطعم/النيل", now);
    ASSERT_EQ(plan.tasks.size(), 1u);
    EXPECT_EQ(plan.tasks[0].copies, 1);
    EXPECT_EQ(plan.tasks[0].jobName, "اختبار الطباعة - مطعم-النيل");
    // build produces the document from the task.
    const PrintDocument doc = plan.tasks[0].build();
    EXPECT_EQ(doc.jobName, "اختبار الطباعة - مطعم-النيل");
    EXPECT_NEAR(doc.pageWidth, 161.57, 0.1);
    // These checks need pdftotext, and the barcode check pdftoppm, on the machine running the
    // test.
    const QString text = test::pdfText(test::writeSamplePdf(doc, "test-print-56mm"));
    for (const char* word : {"اختبار الطباعة", "TEST", "صنف تجريبي", "10.00", "2025-05-25 16:30"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    // Written again under the same name, overwriting the first sample.
    EXPECT_EQ(test::decodeCode(test::pdfPageImage(test::writeSamplePdf(doc, "test-print-56mm")), "Code128"), "")
        << "the test receipt has no barcode";
    output.failing = {"BAR"};
    // Running the plan with the bar failing gives an error naming the test page and the bar.
    const auto failed = settled(PrintingService(output).start(plan));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.errorText, "صفحة الاختبار (البار): الطابعة غير متصلة");
}

// The dialog's choice is made on the calling (UI) thread; the document is then
// spooled in the background to the printer chosen. A cancelled dialog prints nothing.
TEST_F(DispatchTest, TheDialogChoosesOnTheCallingThreadAndProgressCountsDocuments) {
    struct ChoosingOutput : RecordingOutput {
        QThread* choseOn = nullptr;
        bool cancel = false;
        std::optional<PosPrinterProfile> choosePrinter(const QString& jobName) override {
            choseOn = QThread::currentThread();
            // Cancelling throws from the chooser; the outcome reports it prefixed with the
            // document kind.
            if (cancel) throw AppError(QStringLiteral("أُلغيت الطباعة ولم يُطبع «%1»").arg(jobName), "cancelled");
            PosPrinterProfile p;
            p.url = "CHOSEN";
            return p;
        }
    } chooser;
    // No receipt printers and the dialog on, so the receipt goes through choosePrinter.
    t->settingsDao().setValues({{"receipt_printer_ids", "[]"}, {"fallback_system_print", "true"}});
    job.kitchenLines = {line(burger, "برجر")};
    PrintingService service(chooser);
    auto future = service.printSaleDocuments(*t, job);
    const PrintOutcome outcome = settled(future);
    EXPECT_TRUE(outcome.ok) << outcome.errorText.toStdString();
    // The choice ran on the test thread, though the document then printed on another.
    EXPECT_EQ(chooser.choseOn, QThread::currentThread());
    ASSERT_EQ(chooser.sent.size(), 2u);
    EXPECT_EQ(chooser.sent[0].printer, "CHOSEN");
    EXPECT_NE(chooser.sent[0].thread, QThread::currentThread());
    // Progress counts documents: the receipt and the ticket make 2.
    EXPECT_EQ(future.progressMaximum(), 2);
    EXPECT_EQ(future.progressValue(), 2);

    chooser.sent.clear();
    chooser.cancel = true;
    const PrintOutcome cancelled = settled(service.printSaleDocuments(*t, job));
    EXPECT_EQ(cancelled.errorText, "الإيصال: أُلغيت الطباعة ولم يُطبع «فاتورة RST-000001»");
    ASSERT_EQ(chooser.sent.size(), 1u);  // the kitchen ticket still prints
    EXPECT_EQ(chooser.sent[0].printer, "KITCHEN");
}

// A screen follows the background printing: busy with a count, then the outcome on its own thread.
TEST_F(DispatchTest, ProgressFollowsThePrintingToItsOutcome) {
    job.kitchenLines = {line(burger, "برجر")};
    output.failing = {"KITCHEN"};
    PrintingService service(output);
    PrintProgress progress;
    std::optional<PrintOutcome> outcome;
    QThread* deliveredOn = nullptr;
    // Records the thread the handler ran on, to check delivery on the caller's thread.
    QObject::connect(&progress, &PrintProgress::finished, [&](const PrintOutcome& o) {
        outcome = o;
        deliveredOn = QThread::currentThread();
    });
    EXPECT_FALSE(progress.busy());
    EXPECT_EQ(progress.statusText(), "");
    // busy and the status text are set as soon as tracking starts.
    progress.track(service.printSaleDocuments(*t, job));
    EXPECT_TRUE(progress.busy());
    EXPECT_TRUE(progress.statusText().startsWith("جاري الطباعة"));
    QElapsedTimer timer;
    timer.start();
    while (!outcome && timer.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    EXPECT_FALSE(outcome->ok);
    EXPECT_EQ(outcome->errorText, "تذكرة المطبخ (المطبخ): الطابعة غير متصلة");
    EXPECT_FALSE(progress.busy());
    EXPECT_EQ(progress.done(), 3);  // two receipts and the ticket that failed
    EXPECT_EQ(progress.total(), 3);
}

// What the settings left out stays in sight until dismissed, also through later
// print actions that have nothing to say.
TEST_F(DispatchTest, ProgressKeepsTheSetupNoticeUntilDismissed) {
    t->settingsDao().setValue("receipt_printer_ids", "[]");
    PrintingService service(output);
    PrintProgress progress;
    // Follows one print, pumping events until it finishes or 20 seconds pass; disconnecting
    // afterwards gives the next call a flag of its own.
    auto follow = [&](QFuture<PrintOutcome> printing) {
        bool done = false;
        const auto connection = QObject::connect(&progress, &PrintProgress::finished, [&] { done = true; });
        progress.track(printing);
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QObject::disconnect(connection);
        return done;
    };
    ASSERT_TRUE(follow(service.printSaleDocuments(*t, job)));
    EXPECT_EQ(progress.setupNotice(), noReceiptPrinterNotice());
    ASSERT_TRUE(follow(service.printSaleDocuments(*t, job)));  // told once: nothing new to say
    EXPECT_EQ(progress.setupNotice(), noReceiptPrinterNotice());
    progress.dismissSetupNotice();
    EXPECT_EQ(progress.setupNotice(), "");
}

// At exit the application waits for documents still spooling.
TEST_F(DispatchTest, WaitingAtExitLetsStartedPrintsFinish) {
    struct SlowOutput : RecordingOutput {
        void print(const PrintDocument& doc, const std::optional<PosPrinterProfile>& printer, int copies) override {
            // Each print takes 150 ms, so both plans are still running when the wait starts.
            QThread::msleep(150);
            RecordingOutput::print(doc, printer, copies);
        }
    } slow;
    PrintingService service(slow);
    // Two sales back to back on one service, two receipts each and no kitchen lines.
    const auto first = service.printSaleDocuments(*t, job);
    const auto second = service.printSaleDocuments(*t, job);
    PrintingService::waitForBackgroundPrinting();
    EXPECT_TRUE(first.isFinished() && second.isFinished());
    // 2 sales × 2 receipt printers = 4 documents.
    ASSERT_EQ(slow.sent.size(), 4u);
    // Plans never interleave: the first sale's receipts, then the second's.
    EXPECT_EQ(slow.sent[0].printer, "COUNTER");
    EXPECT_EQ(slow.sent[1].printer, "COUNTER2");
    EXPECT_EQ(slow.sent[2].printer, "COUNTER");
}

TEST(SystemPrintOutput, ReportsMissingPrintersAndAMissingDialog) {
    PrintDocument doc;
    doc.pageWidth = 100;
    doc.pageHeight = 100;
    // Paints nothing; only the printer lookup is under test.
    doc.paint = [](QPainter&, int) {};
    PosPrinterProfile ghost;
    ghost.url = "NO-SUCH-PRINTER-XYZ";
    SystemPrintOutput out;
    try {
        out.print(doc, ghost, 1);
        FAIL() << "printing to a missing printer was reported as done";
    } catch (const AppError& e) {
        // The error names the printer that was asked for.
        EXPECT_TRUE(e.userMessage().contains("NO-SUCH-PRINTER-XYZ"));
    }
    // With no dialog hook set, a print without a profile throws.
    SystemPrintOutput::setDialogPrinter(nullptr);
    EXPECT_THROW(out.print(doc, std::nullopt, 1), AppError);
}

// A shop without a printer picks "print to file" in the dialog: the receipt
// must land in that file, not be reported as cancelled.
TEST(SystemPrintOutput, APdfFilePickedInTheDialogReceivesTheDocument) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("فاتورة GR-000777.pdf"));
    QString askedFor;
    SystemPrintOutput::setDialogPrinter([&](const QString& jobName) {
        askedFor = jobName;
        // No printer and a file path, as choosing print to file in the dialog returns.
        return SystemPrintOutput::DialogChoice{{}, path};
    });
    PrintDocument doc;
    doc.jobName = "فاتورة GR-000777";
    doc.pageWidth = 200;
    doc.pageHeight = 100;
    doc.paint = [](QPainter& p, int) { p.drawText(QPointF(10, 50), QStringLiteral("GR-000777")); };
    SystemPrintOutput out;
    out.print(doc, std::nullopt, 2);
    // Reset so the static hook does not reach other tests.
    SystemPrintOutput::setDialogPrinter(nullptr);
    EXPECT_EQ(askedFor, doc.jobName);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(test::pdfText(path).contains("GR-000777"));
    EXPECT_EQ(test::pdfPageCount(path), 1) << "copies are for paper; the file holds the document once";

    // A folder that cannot be written is a failure with the file's name, never silence.
    SystemPrintOutput::setDialogPrinter([&](const QString&) {
        // A path inside a folder that does not exist.
        return SystemPrintOutput::DialogChoice{{}, dir.filePath("missing-folder/out.pdf")};
    });
    try {
        out.print(doc, std::nullopt, 1);
        FAIL() << "a file that could not be written was reported as printed";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.userMessage().contains("out.pdf"));
    }
    SystemPrintOutput::setDialogPrinter(nullptr);
}
