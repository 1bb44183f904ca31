// Real printing through the operating system's print service: a CUPS started
// by the test command with CUPS-PDF queues "PDF" and "KITCHEN".
#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "core/pos/cart_notifier.h"
#include "core/pos/sale_posting.h"
#include "core/printing/printing_service.h"
#include "core/settings/settings_dao.h"
#include "pdf_inspect.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QPrinterInfo>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// CUPS-PDF writes to ~/PDF of the job's owner, as the user database names
// that home (whatever $HOME says).
QString outputDir() {
    const passwd* user = getpwuid(getuid());
    const QString home = user && user->pw_dir ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    return QDir(home).filePath("PDF");
}

class CupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fail loudly: a missing print service must never pass as a skipped test.
        const QStringList queues = QPrinterInfo::availablePrinterNames();
        ASSERT_TRUE(queues.contains("PDF") && queues.contains("KITCHEN"))
            << "CUPS test queues are missing (found: " << queues.join(", ").toStdString()
            << "); scripts/test starts them with scripts/cups-test-env start";
        QDir().mkpath(outputDir());
        before = test::pdfFiles(outputDir());
        spooledBefore = test::spooledDocuments();
    }
    // The documents the application submitted to the print service (text is
    // read from these: CUPS-PDF re-renders fonts as glyph drawings without text).
    QStringList submitted() const {
        QStringList out;
        for (const auto& f : test::spooledDocuments())
            if (!spooledBefore.contains(f)) out << f;
        return out;
    }
    QStringList before;
    QStringList spooledBefore;
};

ReceiptData receipt(const QString& number) {
    ReceiptData d;
    d.businessName = "مطعم النيل";
    d.invoiceNumber = number;
    d.date = QDateTime::currentDateTime();
    d.items = {{"قهوة تركي", 2, 3500, 7000}};
    d.subtotal = d.total = d.paidAmount = 7000;
    d.paymentMethod = "cash";
    return d;
}

}  // namespace

TEST_F(CupsTest, AReceiptPrintedToTheQueueReadsBackWithItsCodes) {
    SystemPrintOutput output;
    PrintingService service(output);
    PosPrinterProfile pdf;
    pdf.id = pdf.name = pdf.url = "PDF";
    pdf.paperSize = "80mm";
    service.printReceipt(receipt("TLR-000777"), "80mm", pdf, 2);
    const QStringList fresh = test::waitForNewPdfs(outputDir(), before, 2);
    ASSERT_EQ(fresh.size(), 2) << "two copies expected in " << outputDir().toStdString();
    for (const auto& file : fresh) {
        // What came out of the queue: one page on the roll width, codes readable.
        EXPECT_NEAR(test::pdfPageSizePoints(file).width(), 226.77, 2.0);
        const QImage page = test::pdfPageImage(file);
        EXPECT_EQ(test::decodeCode(page, "Code128"), "TLR-000777") << file.toStdString();
        EXPECT_TRUE(test::decodeCode(page, "QRCode").contains("TLR-000777")) << file.toStdString();
    }
    const QStringList jobs = submitted();
    ASSERT_EQ(jobs.size(), 2);
    for (const auto& job : jobs) {
        const QString text = test::pdfText(job);
        EXPECT_TRUE(text.contains(QString::fromUtf8("مطعم النيل"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("قهوة تركي")));
        EXPECT_TRUE(text.contains("70.00"));
    }
}

// A restaurant sale with automatic printing: the receipt on the counter
// queue and one kitchen ticket per routed printer.
TEST_F(CupsTest, ARestaurantSalePrintsItsReceiptAndKitchenTicket) {
    TempDatabase t;
    StarterDataService(*t).ensureReady();
    StarterDataService(*t).completeBusinessSetup(BusinessType::restaurant);
    const auto shawarma = *t->productsDao().getByBarcode("RST400001");
    t->settingsDao().setValues({
        {"printers_json", R"([{"id":"PDF","name":"الكاشير","url":"PDF","paperSize":"80mm","copies":1},
                              {"id":"KITCHEN","name":"المطبخ","url":"KITCHEN","paperSize":"80mm","copies":1}])"},
        {"receipt_printer_ids", R"(["PDF"])"},
        {"category_printer_routes", QString(R"({"%1":["KITCHEN"]})").arg(*shawarma.categoryId)},
        {"auto_print_after_sale", "true"},
    });
    CartNotifier cart;
    cart.addItem(CartItem::fromProduct(shawarma));
    SystemPrintOutput output;
    PrintingService printer(output);
    const auto outcome = checkout(
        *t, cart, PaymentInput{"cash", "100", {}, {}, {}, {}},
        SaleContext{1, QString("مدير النظام"), BusinessType::restaurant, QDateTime::currentDateTime()}, printer);
    ASSERT_EQ(outcome.kind, CheckoutOutcome::Kind::success)
        << outcome.message.toStdString() << outcome.printWarning.toStdString();
    QFuture<PrintOutcome> printing = outcome.printing;  // spooling goes on after the checkout
    printing.waitForFinished();
    EXPECT_EQ(salePrintWarning(printing.result()), "");
    const QStringList fresh = test::waitForNewPdfs(outputDir(), before, 2);
    ASSERT_EQ(fresh.size(), 2);
    int withBarcode = 0;
    for (const auto& file : fresh)
        if (test::decodeCode(test::pdfPageImage(file), "Code128") == "RST-000001") ++withBarcode;
    EXPECT_EQ(withBarcode, 1);  // the receipt; the kitchen ticket has no codes
    int receipts = 0, tickets = 0;
    for (const auto& job : submitted()) {
        const QString text = test::pdfText(job);
        if (text.contains(QString::fromUtf8("طلب مطبخ"))) {
            ++tickets;
            EXPECT_TRUE(text.contains(QString::fromUtf8("شاورما")));
            EXPECT_FALSE(text.contains(QString::fromUtf8("ج.م")));
        } else {
            ++receipts;
            EXPECT_TRUE(text.contains("RST-000001")) << text.toStdString();
        }
    }
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(tickets, 1);
}
