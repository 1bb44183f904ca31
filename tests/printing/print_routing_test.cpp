#include "core/business/starter_data_service.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/products_dao.h"
#include "core/errors/app_error.h"
#include "core/printing/kitchen_items.h"
#include "core/printing/printing_service.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// Records every document handed to the print service; can refuse named printers.
struct RecordingOutput : PrintOutput {
    struct Sent {
        QString jobName;
        QString printer;
        int copies;
        double width;
    };
    std::vector<Sent> sent;
    QStringList failing;
    void print(const PrintDocument& doc, const std::optional<PosPrinterProfile>& printer, int copies) override {
        const QString name = printer ? printer->url : QStringLiteral("<dialog>");
        if (failing.contains(name)) throw AppError(QStringLiteral("الطابعة غير متصلة"), "offline");
        sent.push_back({doc.jobName, name, copies, doc.pageWidth});
    }
};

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
    const auto s = PrintRoutingSettings::fromSettings({
        {"printers_json", printers(R"(,{"url":"LAN-1","enabled":"false"})")},
        {"receipt_printer_ids", R"(["counter","counter","off","ghost"])"},
        {"category_printer_routes", R"({"3":["kitchen","kitchen"],"0":["bar"],"abc":["bar"],"7":"bar","9":[]})"},
        {"auto_print_after_sale", "1"},
        {"print_copies", "-2"},
    });
    ASSERT_EQ(s.printers.size(), 6u);          // the one without an address is dropped
    EXPECT_EQ(s.printers.back().id, "LAN-1");  // id and name fall back to the address
    EXPECT_EQ(s.printers.back().name, "LAN-1");
    EXPECT_TRUE(s.printers.back().enabled);  // "false" as text is not the boolean false
    EXPECT_EQ(s.printerById("counter2")->copies, 1);
    EXPECT_EQ(s.printerById("kitchen")->role, "kitchen");
    EXPECT_EQ(s.printerById("counter2")->role, "cashier");
    EXPECT_EQ(s.receiptPrinterIds, QStringList({"counter", "off", "ghost"}));
    ASSERT_EQ(s.receiptPrinters().size(), 1u);
    EXPECT_EQ(s.categoryPrinterRoutes, (QMap<std::int64_t, QStringList>{{3, {"kitchen"}}}));
    EXPECT_FALSE(s.autoPrintReceipt);  // only "true" is true
    EXPECT_TRUE(s.kitchenPrintEnabled);
    EXPECT_EQ(s.printCopies, 1);
    const auto broken = PrintRoutingSettings::fromSettings(
        {{"printers_json", "{"}, {"receipt_printer_ids", "x"}, {"category_printer_routes", "[1]"}});
    EXPECT_TRUE(broken.printers.empty() && broken.receiptPrinterIds.isEmpty() &&
                broken.categoryPrinterRoutes.isEmpty());
    EXPECT_EQ(PosPrinterProfile::roleLabel("drinks"), "مشروبات / بار");

    TempDatabase t;
    s.save(*t);
    EXPECT_EQ(PrintRoutingSettings::load(*t), s);
    EXPECT_EQ(t->settingsDao().getValue("receipt_font_size"), std::optional<QString>("10.0"));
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
    offer.bundleComponents = {{3, std::nullopt, "برجر", 1}, {4, std::nullopt, "كولا", 2}};
    const auto items = buildKitchenPrintItemsForCart({shawarma, offer});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], (SalePrintItem{5, "شاورما - حار", 2, "add"}));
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
    const std::vector<InvoiceItem> stored{storedLine(1, "قهوة", 2), storedLine(2, "شاي", 2)};
    EXPECT_EQ(buildKitchenDeltaPrintItems({cartLine(1, "قهوة", 5), cartLine(2, "شاي", 2)}, stored),
              (std::vector<SalePrintItem>{{1, "قهوة", 3, "add"}}));
    EXPECT_EQ(buildKitchenDeltaPrintItems({cartLine(1, "قهوة", 1), cartLine(2, "شاي", 2)}, stored),
              (std::vector<SalePrintItem>{{1, "قهوة", 1, "void"}}));
    EXPECT_EQ(buildKitchenDeltaPrintItems({cartLine(2, "شاي", 2)}, stored),
              (std::vector<SalePrintItem>{{1, "قهوة", 2, "void"}}));
    // Changing notes cancels the old line and adds the new one.
    CartItem noted = cartLine(1, "قهوة", 2);
    noted.notes = "بدون سكر";
    EXPECT_EQ(buildKitchenDeltaPrintItems({noted, cartLine(2, "شاي", 2)}, stored),
              (std::vector<SalePrintItem>{{1, "قهوة - بدون سكر", 2, "add"}, {1, "قهوة", 2, "void"}}));
    // A removed offer line voids each stored component.
    InvoiceItem offer = storedLine(9, "عرض", 2);
    offer.bundleComponentsJson = R"([{"productId":3,"qty":1,"name":"برجر"}])";
    EXPECT_EQ(buildKitchenDeltaPrintItems({}, {offer}), (std::vector<SalePrintItem>{{3, "برجر (عرض)", 2, "void"}}));
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();
        auto category = [&](const QString& name) {
            return t->categoriesDao().insertCategory(CategoriesCompanion()
                                                         .set(&Category::nameAr, name)
                                                         .set(&Category::icon, QString("x"))
                                                         .set(&Category::color, QString("#000000")));
        };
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
        const auto unrouted = t->categoriesDao().insertCategory(CategoriesCompanion()
                                                                    .set(&Category::nameAr, QString("حلويات"))
                                                                    .set(&Category::icon, QString("x"))
                                                                    .set(&Category::color, QString("#000000")));
        cake = product("كيك", unrouted);
        t->settingsDao().setValues(
            {{"printers_json", printers()},
             {"receipt_printer_ids", R"(["counter","counter2"])"},
             {"category_printer_routes",
              QString(R"({"%1":["kitchen"],"%2":["bar","kitchen","off"]})").arg(dishes).arg(drinks)},
             {"kitchen_print_enabled", "true"}});
        job.receipt.invoiceNumber = "RST-000001";
        job.receipt.businessName = "مطعم";
    }
    CartItem line(std::int64_t product, const QString& name) {
        CartItem c;
        c.productId = product;
        c.name = name;
        return c;
    }
    TempDatabase t;
    RecordingOutput output;
    SalePrintJob job;
    std::int64_t dishes = 0, drinks = 0, burger = 0, cola = 0, cake = 0;
};

TEST_F(DispatchTest, ReceiptsGoToEachReceiptPrinterAndTicketsFollowTheRoutes) {
    job.kitchenLines = {line(burger, "برجر"), line(cola, "كولا"), line(cake, "كيك")};
    PrintingService service(output);
    const auto outcome = service.printSaleDocuments(*t, job);
    EXPECT_TRUE(outcome.ok) << outcome.errorText.toStdString();
    ASSERT_EQ(output.sent.size(), 4u);
    EXPECT_EQ(output.sent[0].printer, "COUNTER");
    EXPECT_EQ(output.sent[0].copies, 2);
    EXPECT_NEAR(output.sent[0].width, 226.77, 0.1);
    EXPECT_EQ(output.sent[1].printer, "COUNTER2");
    EXPECT_NEAR(output.sent[1].width, 419.53, 0.1);  // each printer's own paper
    EXPECT_EQ(output.sent[0].jobName, "فاتورة RST-000001");
    // Kitchen first (met first through the burger), then the bar; cake has no route.
    EXPECT_EQ(output.sent[2].printer, "KITCHEN");
    EXPECT_EQ(output.sent[2].jobName, "طلب مطبخ RST-000001");
    EXPECT_EQ(output.sent[3].printer, "BAR");
    const auto groups = PrintingService::routeKitchenItems(*t, buildKitchenPrintItemsForCart(job.kitchenLines),
                                                           PrintRoutingSettings::load(*t));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].second.size(), 2u);  // burger and cola both reach the kitchen
    EXPECT_EQ(groups[1].second.size(), 1u);
}

TEST_F(DispatchTest, AFailingReceiptPrinterDoesNotStopTheKitchen) {
    job.kitchenLines = {line(burger, "برجر")};
    output.failing = {"COUNTER"};
    const auto outcome = PrintingService(output).printSaleDocuments(*t, job);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.errorText, "الإيصال (الكاشير): الطابعة غير متصلة");
    ASSERT_EQ(output.sent.size(), 2u);
    EXPECT_EQ(output.sent[0].printer, "COUNTER2");
    EXPECT_EQ(output.sent[1].printer, "KITCHEN");

    output.sent.clear();
    output.failing = {"KITCHEN"};
    const auto kitchenDown = PrintingService(output).printSaleDocuments(*t, job);
    EXPECT_EQ(kitchenDown.errorText, "تذكرة المطبخ (المطبخ): الطابعة غير متصلة");
}

TEST_F(DispatchTest, FallbackDialogAutoPrintOffAndKitchenOff) {
    // No usable receipt printer: the print dialog, once, with the default paper and copies.
    t->settingsDao().setValues(
        {{"receipt_printer_ids", R"(["off","ghost"])"}, {"print_copies", "3"}, {"default_paper_size", "A4"}});
    EXPECT_TRUE(PrintingService(output).printSaleDocuments(*t, job).ok);
    ASSERT_EQ(output.sent.size(), 1u);
    EXPECT_EQ(output.sent[0].printer, "<dialog>");
    EXPECT_EQ(output.sent[0].copies, 3);
    EXPECT_NEAR(output.sent[0].width, 595.28, 0.1);

    output.sent.clear();
    t->settingsDao().setValue("fallback_system_print", "false");
    EXPECT_TRUE(PrintingService(output).printSaleDocuments(*t, job).ok);
    EXPECT_TRUE(output.sent.empty());

    // Receipts off, kitchen on: tickets still print.
    t->settingsDao().setValue("auto_print_after_sale", "false");
    job.kitchenLines = {line(burger, "برجر")};
    EXPECT_TRUE(PrintingService(output).printSaleDocuments(*t, job).ok);
    ASSERT_EQ(output.sent.size(), 1u);
    EXPECT_EQ(output.sent[0].printer, "KITCHEN");

    output.sent.clear();
    t->settingsDao().setValue("kitchen_print_enabled", "false");
    EXPECT_TRUE(PrintingService(output).printSaleDocuments(*t, job).ok);
    EXPECT_TRUE(output.sent.empty());
}

TEST(SystemPrintOutput, ReportsMissingPrintersAndAMissingDialog) {
    PrintDocument doc;
    doc.pageWidth = 100;
    doc.pageHeight = 100;
    doc.paint = [](QPainter&) {};
    PosPrinterProfile ghost;
    ghost.url = "NO-SUCH-PRINTER-XYZ";
    SystemPrintOutput out;
    try {
        out.print(doc, ghost, 1);
        FAIL() << "printing to a missing printer was reported as done";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.userMessage().contains("NO-SUCH-PRINTER-XYZ"));
    }
    SystemPrintOutput::setDialogPrinter(nullptr);
    EXPECT_THROW(out.print(doc, std::nullopt, 1), AppError);
}
