/*
 * Builds receipt and kitchen-ticket print documents from fixed sample data and checks them by
 * reading back the PDFs that writeSamplePdf writes. Each check uses text extraction, page size and
 * count, or barcodes decoded from a rendered page image. sampleReceipt supplies one sale, and each
 * test changes a copy before calling buildReceiptDocument with a paper code. The tests cover paper
 * widths, roll height growth, hidden sections, QR content, logo handling and the price-free
 * kitchen ticket.
 */
#include "core/printing/receipt_document.h"
#include "core/errors/app_error.h"
#include "core/printing/document_output.h"
#include "pdf_inspect.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ledgra;
using namespace ledgra::test;

namespace {

// Amounts are whole minor units printed with two decimals, as the tests expect. The total 14500 -
// 500 + 1960 = 15960 prints as "159.60", and the change 20000 - 15960 = 4040 prints as "40.40".
ReceiptData sampleReceipt() {
    ReceiptData d;
    d.businessName = "مطعم النيل";
    d.businessAddress = "شارع التحرير";
    d.businessPhone = "01012345678";
    d.taxNumber = "123-456-789";
    d.invoiceNumber = "RST-000042";
    // The tests expect this to print as "2024-03-07 09:05", so the zero padding of hour and minute
    // is checked too.
    d.date = QDateTime(QDate(2024, 3, 7), QTime(9, 5), Qt::LocalTime);
    d.cashierName = "سارة";
    d.customerName = "أحمد";
    d.tableName = "طاولة 3";
    d.headerText = "فاتورة بيع";
    d.footerText = "شكراً لزيارتكم";
    // Each item's last figure equals quantity times unit price, for example 2 × 3500 = 7000.
    d.items = {{"قهوة تركي - سكر زيادة", 2, 3500, 7000}, {"ساندوتش شاورما", 1, 7500, 7500}};
    d.subtotal = 14500;
    d.discount = 500;
    d.tax = 1960;
    d.total = 15960;
    d.paymentMethod = "cash";
    d.paidAmount = 20000;
    d.changeAmount = 4040;
    d.showTax = true;
    return d;
}

}  // namespace

// Every paper size: the Arabic text, the amounts, the codes, the page.
TEST(ReceiptDocument, EveryPaperSizeCarriesTheSaleAndItsCodes) {
    struct Case {
        const char* code;
        double width;
        bool roll;
    };
    // Widths are in points at 72 per inch, for example 80 mm × 72 / 25.4 = 226.77. The roll flag
    // decides whether the portrait-height check applies.
    for (const Case& c : {Case{"56mm", 161.57, true}, Case{"80mm", 226.77, true}, Case{"A5", 419.53, false},
                          Case{"A4", 595.28, false}}) {
        const QString path =
            writeSamplePdf(buildReceiptDocument(sampleReceipt(), c.code), QString("receipt-%1").arg(c.code));
        const QString text = pdfText(path);
        for (const char* expected : {"مطعم النيل", "جمالي", "شاورما", "159.60", "40.40", "RST-000042",
                                     "2024-03-07 09:05", "الرقم الضريبي", "نقدا"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << c.code << " lacks " << expected << "\n"
                                                                    << text.toStdString();
        const QSizeF page = pdfPageSizePoints(path);
        EXPECT_NEAR(page.width(), c.width, 1.0) << c.code;
        // A roll's height follows its content, so only sheet papers must come out taller than
        // wide.
        if (!c.roll) {
            EXPECT_GT(page.height(), page.width()) << c.code;
        }
        EXPECT_EQ(pdfPageCount(path), 1);
        const QImage image = pdfPageImage(path);
        // The barcode and QR code are read from the rendered image, which proves they were drawn
        // legibly and not just laid out.
        EXPECT_EQ(test::decodeCode(image, "Code128"), "RST-000042") << c.code;
        const QString qr = test::decodeCode(image, "QRCode");
        EXPECT_TRUE(qr.contains("RST-000042") && qr.contains("159.60")) << c.code << ": " << qr.toStdString();
    }
}

// Twenty extra one-line items must add more than 200 pt, over 10 pt a line. The single PDF page
// must match the computed pageHeight.
TEST(ReceiptDocument, RollPaperGrowsWithItsContent) {
    auto data = sampleReceipt();
    const double shortHeight = buildReceiptDocument(data, "80mm").pageHeight;
    for (int i = 0; i < 20; ++i) data.items.push_back({QString("صنف إضافي %1").arg(i), 1, 100, 100});
    const auto longDoc = buildReceiptDocument(data, "80mm");
    EXPECT_GT(longDoc.pageHeight, shortHeight + 200);
    const QString path = writeSamplePdf(longDoc, "receipt-80mm-long");
    EXPECT_NEAR(pdfPageSizePoints(path).height(), longDoc.pageHeight, 1.0);
    EXPECT_EQ(pdfPageCount(path), 1);
    // A code outside the four prints on the 80 mm width with the sheet layout.
    const auto other = buildReceiptDocument(sampleReceipt(), "58mm");
    EXPECT_NEAR(other.pageWidth, 226.77, 0.1);
    EXPECT_FALSE(other.format.roll);
    EXPECT_EQ(other.format.layoutMargin, 24);
}

TEST(ReceiptDocument, OptionsHideSectionsButNotTheSkeleton) {
    auto data = sampleReceipt();
    // Every entry in visibleFields is switched off. Only the optional sections should disappear.
    for (auto it = data.options.visibleFields.begin(); it != data.options.visibleFields.end(); ++it) it.value() = false;
    const QString hidden = pdfText(writeSamplePdf(buildReceiptDocument(data, "80mm"), "receipt-all-hidden"));
    for (const char* gone : {"مطعم النيل", "رقم الفاتورة", "الرقم الضريبي", "المدفوع", "شكراً لزيارتكم"})
        EXPECT_FALSE(hidden.contains(QString::fromUtf8(gone))) << gone;
    // The column headings, the items, the header text and the Tallyra mark stay even with every
    // field hidden.
    for (const char* kept : {"الصنف", "الكمية", "ساندوتش شاورما", "فاتورة بيع", "Tallyra"})
        EXPECT_TRUE(hidden.contains(QString::fromUtf8(kept))) << kept;

    // Zero discount and change print no rows; tax needs showTax.
    auto plain = sampleReceipt();
    // A zero discount or change prints no row at all, rather than a row showing zero.
    plain.discount = 0;
    plain.changeAmount = 0;
    plain.showTax = false;
    // With the barcode off, the Code128 decode must come back empty.
    plain.showBarcode = false;
    const QString path = writeSamplePdf(buildReceiptDocument(plain, "80mm"), "receipt-no-extras");
    const QString text = pdfText(path);
    for (const char* gone : {"الخصم", "الباقي", "الضريبة:"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(gone))) << gone;
    EXPECT_TRUE(test::decodeCode(pdfPageImage(path), "Code128").isEmpty());
}

// The QR code repeats only the fields the receipt shows; with none of them
// shown there is no code at all, and with every field off no code of either kind.
TEST(ReceiptDocument, TheQrCodeCarriesOnlyWhatTheReceiptShows) {
    // These are the expected QR lines. For example, tax 1960 appears as "19.60 ج.م", and the
    // invoice number line carries its own label.
    const QString shop = QStringLiteral("مطعم النيل"), number = QStringLiteral("فاتورة: RST-000042"),
                  date = QStringLiteral("التاريخ: 2024-03-07 09:05"), total = QStringLiteral("الإجمالي: 159.60 ج.م"),
                  tax = QStringLiteral("الضريبة: 19.60 ج.م"), taxNumber = QStringLiteral("الرقم الضريبي: 123-456-789");
    const struct {
        const char* name;
        QStringList hidden;  // section keys switched off; "*" for all 22
        bool showTax;
        QStringList expected;  // the code's lines; empty: no code
    } cases[]{
        {"everything shown", {}, true, {shop, number, date, total, tax, taxNumber}},
        {"no shop name, no tax number", {"businessName", "taxNumber"}, true, {number, date, total, tax}},
        {"tax row hidden", {"tax"}, true, {shop, number, date, total, taxNumber}},
        {"tax not shown on this receipt", {}, false, {shop, number, date, total, taxNumber}},
        {"only the total", {"businessName", "invoiceNumber", "date", "tax", "taxNumber"}, true, {total}},
        {"every field off", {"*"}, true, {}},
    };
    for (const auto& c : cases) {
        auto data = sampleReceipt();
        data.showTax = c.showTax;
        for (auto it = data.options.visibleFields.begin(); it != data.options.visibleFields.end(); ++it)
            if (c.hidden.contains(it.key()) || c.hidden.contains("*")) it.value() = false;
        // Joining an empty list gives an empty string, which stands for no QR code.
        EXPECT_EQ(receiptQrText(data), c.expected.join(u'\n')) << c.name;
        const QImage page =
            pdfPageImage(writeSamplePdf(buildReceiptDocument(data, "80mm"), QString("receipt-qr-%1").arg(&c - cases)));
        EXPECT_EQ(decodeCode(page, "QRCode"), c.expected.join(u'\n')) << c.name;
        // Only when every field is off must the Code128 barcode disappear as well.
        if (c.hidden.contains("*")) {
            EXPECT_EQ(decodeCode(page, "Code128"), "") << "every field off leaves no code";
        }
    }
    // Its own switch leaves it out whatever is shown.
    auto off = sampleReceipt();
    // The QR switch is checked separately, with every field still visible.
    off.options.qrCode = false;
    EXPECT_EQ(decodeCode(pdfPageImage(writeSamplePdf(buildReceiptDocument(off, "80mm"), "receipt-qr-off")), "QRCode"),
              "");
}

TEST(ReceiptDocument, LogoIsOptionalButAnUnreadableOneFails) {
    QTemporaryDir dir;
    auto data = sampleReceipt();
    // A logo path with no file behind it is ignored; the receipt still builds without a logo.
    data.logoPath = dir.filePath("missing.png");
    EXPECT_NO_THROW(buildReceiptDocument(data, "80mm"));  // no file: printed without the logo
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    broken.close();
    data.logoPath = broken.fileName();
    // A file that exists but cannot be read as an image must throw AppError instead of printing.
    EXPECT_THROW(buildReceiptDocument(data, "80mm"), AppError);
    // This is a Qt resource path, so the image has to be compiled into the test binary.
    data.logoPath = QString(":/assets/images/tallyra_logo.png");
    const auto withLogo = buildReceiptDocument(data, "80mm");
    data.showLogo = false;
    // With the same logo path, turning showLogo off must give a shorter roll.
    EXPECT_GT(withLogo.pageHeight, buildReceiptDocument(data, "80mm").pageHeight);
    writeSamplePdf(withLogo, "receipt-80mm-logo");
}

TEST(KitchenTicketDocument, ShowsLinesVoidsAndNoPrices) {
    KitchenTicketData t;
    t.businessName = "مطعم النيل";
    t.invoiceNumber = "RST-000042";
    t.date = QDateTime(QDate(2024, 3, 7), QTime(9, 5), Qt::LocalTime);
    t.tableName = "طاولة 3";
    t.title = "طلب مطبخ";
    // The last field separates added lines from voided ones. The void must print "إلغاء", and the
    // quantity 2 must print as "2x".
    t.items = {{1, "ساندوتش شاورما", 2, "add"}, {2, "قهوة تركي", 1, "void"}};
    const QString path = writeSamplePdf(buildKitchenTicketDocument(t, "80mm"), "kitchen-ticket-80mm");
    const QString text = pdfText(path);
    for (const char* expected :
         {"طلب مطبخ", "الترابيزة", "طاولة 3", "2x", "إلغاء", "قهوة تركي", "توجد أسعار في تذكرة التحضير"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // No currency symbol may appear, because kitchen tickets carry no prices.
    EXPECT_FALSE(text.contains("ج.م"));
    EXPECT_FALSE(text.contains(QString::fromUtf8("العميل")));  // not set: no row
}
