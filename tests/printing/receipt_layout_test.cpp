// Receipts read back from their PDF: where each word stands, what wraps, the
// scale of a sheet, codes that cannot be encoded, and text that can be searched.
#include "core/printing/arabic_ligatures.h"
#include "core/printing/document_output.h"
#include "core/printing/receipt_document.h"
#include "pdf_inspect.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace ledgra;
using namespace ledgra::test;

namespace {

const QString kOffer = QStringLiteral(
    "عرض العائلة الكبير (برجر لحم مشوي على الفحم، بطاطس مقلية كبيرة، مشروب غازي بارد، "
    "سلطة خضراء طازجة، كيكة الشوكولاتة)");
const QString kVariant = QStringLiteral("قميص قطن رجالي بأكمام طويلة - مقاس كبير جدا - لون أزرق سماوي - SKU-778812");
const QString kAddress =
    QStringLiteral("شارع الجمهورية، عمارة 12، الدور الرابع، شقة 8، بجوار مسجد النور، خلف مدرسة السلام، مدينة نصر");

ReceiptData creditSale() {
    ReceiptData d;
    d.businessName = "متجر الأمل";
    d.businessPhone = "01012345678";
    d.invoiceNumber = "INV-000042";
    d.date = QDateTime(QDate(2024, 3, 7), QTime(9, 5), Qt::LocalTime);
    d.cashierName = "سارة";
    d.customerName = "أحمد علي";
    d.customerPhone = "01198765432";
    d.items = {{"شاحن لاسلكية سريع", 1, 25000, 25000}, {"كابل", 2, 4500, 9000}, {"سماعة", 1, 15960, 15960}};
    d.subtotal = d.total = 49960;
    d.paymentMethod = "credit";
    d.paidAmount = 10000;
    d.footerText = "أهلا بكم دائما";
    return d;
}

ReceiptData longTexts() {
    ReceiptData d = creditSale();
    d.deliveryAddress = kAddress;
    d.items = {{kOffer, 1, 45000, 45000}, {kVariant, 2, 32000, 64000}};
    d.subtotal = d.total = 109000;
    return d;
}

// The receipt's content box: 8 pt inside a roll, 24 + 12 pt inside a sheet.
double insetOf(const PrintDocument& doc) {
    return doc.format.roll ? 8 : 36;
}

const char* kPapers[] = {"56mm", "80mm", "A5", "A4"};

}  // namespace

// A name, an offer or an address longer than two lines prints its first two,
// the second ending in an ellipsis, in its own column.
TEST(ReceiptLayout, LongTextsPrintTheirFirstTwoLines) {
    for (const char* paper : kPapers) {
        const auto doc = buildReceiptDocument(longTexts(), paper);
        const QString path = writeSamplePdf(doc, QString("layout-long-%1").arg(paper));
        const double inset = insetOf(doc), width = doc.pageWidth - 2 * inset;
        // The name column: the start (right) three eighths of the row.
        const QRectF names(inset + width * 5 / 8 - 1, 0, width * 3 / 8 + 2, doc.pageHeight);
        const QString column = pdfTextIn(path, names);
        for (const char* first : {"عرض العائلة", "قميص قطن"})
            EXPECT_TRUE(column.contains(QString::fromUtf8(first))) << paper << " lacks " << first << "\n"
                                                                   << column.toStdString();
        const QString text = pdfText(path);
        EXPECT_TRUE(text.contains(QStringLiteral("شارع الجمهورية"))) << paper;
        const bool cut = !text.contains(QStringLiteral("كيكة الشوكولاتة"));
        if (cut) {
            EXPECT_TRUE(text.contains("...")) << paper << ": a cut text ends in an ellipsis";
        }
        EXPECT_FALSE(text.contains(QStringLiteral("مدينة نصر")) && QString(paper) == "56mm")
            << "the address runs past two lines on 56 mm and is cut";
    }
}

// Invoice number, date and customer phone stand at the left (end) edge on every
// paper; the kitchen ticket puts its order number and date there too.
TEST(ReceiptLayout, LeftToRightValuesStandAtTheLeftEdge) {
    for (const char* paper : kPapers) {
        const auto doc = buildReceiptDocument(creditSale(), paper);
        const QString path = writeSamplePdf(doc, QString("layout-credit-%1").arg(paper));
        for (const char* value : {"INV-000042", "2024-03-07", "01198765432"}) {
            const QRectF box = pdfWordBox(path, value);
            ASSERT_FALSE(box.isNull()) << paper << " lacks " << value;
            EXPECT_NEAR(box.left(), insetOf(doc), 1.5) << paper << ": " << value;
        }
    }
    KitchenTicketData ticket;
    ticket.businessName = "مطعم النيل";
    ticket.invoiceNumber = "RST-000042";
    ticket.date = QDateTime(QDate(2024, 3, 7), QTime(9, 5), Qt::LocalTime);
    ticket.tableName = "طاولة 3";
    ticket.title = "طلب مطبخ";
    ticket.items = {{1, "شاورما", 2, "add"}};
    for (const char* paper : {"56mm", "80mm"}) {
        const auto doc = buildKitchenTicketDocument(ticket, paper);
        const QString path = writeSamplePdf(doc, QString("layout-kitchen-%1").arg(paper));
        const double inset = doc.format.jobMargin + 8;
        for (const char* value : {"RST-000042", "2024-03-07"})
            EXPECT_NEAR(pdfWordBox(path, value).left(), inset, 1.5) << paper << ": " << value;
        // The Arabic value ends at the same edge.
        EXPECT_TRUE(pdfTextIn(path, QRectF(inset - 1, 0, 40, doc.pageHeight)).contains(QStringLiteral("طاولة")));
    }
}

// Every amount stays on one line with its symbol, the total too, on 56 mm.
TEST(ReceiptLayout, AmountsKeepTheirSymbolOnTheirLine) {
    auto sale = creditSale();
    sale.items.push_back({"شاشة", 1, 1234500, 1234500});
    sale.subtotal = 1284460;
    sale.discount = 10000;
    sale.total = 1274460;
    const auto doc = buildReceiptDocument(sale, "56mm");
    const QString path = writeSamplePdf(doc, "layout-amounts-56mm");
    for (const char* amount : {"12744.60", "12844.60", "250.00", "90.00", "12345.00"}) {
        const QRectF box = pdfWordBox(path, amount);
        ASSERT_FALSE(box.isNull()) << amount;
        // Every amount in the band of this line carries its symbol there.
        const QString line = pdfTextIn(path, QRectF(0, box.top() - 1, doc.pageWidth, box.height() + 2));
        static const QRegularExpression number(QStringLiteral("\\d+\\.\\d\\d"));
        qsizetype amounts = 0;
        for (auto it = number.globalMatch(line); it.hasNext(); it.next()) ++amounts;
        EXPECT_GT(amounts, 0) << amount;
        EXPECT_EQ(line.count(QStringLiteral("ج.م")), amounts) << amount << ": " << line.toStdString();
    }
}

// A short sheet receipt prints at full size; a long one continues on a
// second sheet at full size instead of shrinking.
TEST(ReceiptLayout, SheetsPrintAtFullSizeOrContinue) {
    const auto roll = buildReceiptDocument(creditSale(), "80mm");
    const double rollWidth = pdfWordBox(writeSamplePdf(roll, "layout-scale-80mm"), "INV-000042").width();
    for (const char* paper : {"A5", "A4"}) {
        const auto doc = buildReceiptDocument(creditSale(), paper);
        const QString path = writeSamplePdf(doc, QString("layout-scale-%1").arg(paper));
        EXPECT_EQ(doc.scale, 1.0) << paper;
        EXPECT_EQ(pdfPageCount(path), 1) << paper;
        EXPECT_NEAR(pdfWordBox(path, "INV-000042").width(), rollWidth, rollWidth * 0.02) << paper;
    }
    auto thirty = creditSale();
    thirty.items.clear();
    for (int i = 1; i <= 30; ++i) thirty.items.push_back({QString("صنف رقم %1").arg(i), 1, 1000, 1000});
    const auto doc = buildReceiptDocument(thirty, "A5");
    const QString path = writeSamplePdf(doc, "layout-30-lines-A5");
    EXPECT_GE(doc.scale, kMinSheetScale);
    EXPECT_EQ(pdfPageCount(path), doc.pageCount);
    EXPECT_EQ(doc.pageCount, 2);
    const QString text = pdfText(path);
    for (int i = 1; i <= 30; ++i) EXPECT_TRUE(text.contains(QString("صنف رقم %1\n").arg(i))) << i;
    EXPECT_NEAR(pdfWordBox(path, "INV-000042").width(), rollWidth, rollWidth * 0.02);
    // The second sheet starts at the top of its content box, and the codes close the receipt there.
    EXPECT_TRUE(pdfTextIn(path, QRectF(0, 0, doc.pageWidth, 60), 2).contains(QStringLiteral("صنف رقم")));
    EXPECT_EQ(decodeCode(pdfPageImage(path, 300, 1), "Code128"), "");
    EXPECT_EQ(decodeCode(pdfPageImage(path, 300, 2), "Code128"), "INV-000042");
}

// A number Code 128 cannot hold still prints: without the barcode, with the QR code.
TEST(ReceiptLayout, AnArabicPrefixLeavesOutOnlyTheBarcode) {
    for (const char* paper : kPapers) {
        auto sale = creditSale();
        sale.invoiceNumber = "فاتورة-000042";
        PrintDocument doc;
        ASSERT_NO_THROW(doc = buildReceiptDocument(sale, paper)) << paper;
        const QString path = writeSamplePdf(doc, QString("layout-arabic-prefix-%1").arg(paper));
        const QImage page = pdfPageImage(path);
        EXPECT_EQ(decodeCode(page, "Code128"), "") << paper;
        EXPECT_TRUE(decodeCode(page, "QRCode").contains(sale.invoiceNumber)) << paper;
        EXPECT_TRUE(pdfText(path).contains("000042")) << paper;
    }
    // Both codes, side by side on a sheet, when the number is plain.
    const QString path = writeSamplePdf(buildReceiptDocument(creditSale(), "A5"), "layout-codes-A5");
    const QImage page = pdfPageImage(path);
    EXPECT_EQ(decodeCode(page, "Code128"), "INV-000042");
    EXPECT_TRUE(decodeCode(page, "QRCode").contains("INV-000042"));
    // The QR code is an option of its own.
    auto noQr = creditSale();
    noQr.options.qrCode = false;
    const QImage plain = pdfPageImage(writeSamplePdf(buildReceiptDocument(noQr, "80mm"), "layout-no-qr-80mm"));
    EXPECT_EQ(decodeCode(plain, "QRCode"), "");
    EXPECT_EQ(decodeCode(plain, "Code128"), "INV-000042");
}

// Words with lam-alef are extracted whole, so a shared receipt can be searched.
TEST(ReceiptLayout, LamAlefWordsCanBeSearched) {
    const QString text = pdfText(writeSamplePdf(buildReceiptDocument(creditSale(), "80mm"), "layout-lam-alef-80mm"));
    for (const char* word : {"الإجمالي", "أهلا", "لاسلكية", "آجل"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
}

TEST(ArabicLigatures, LamAlefTakesItsPresentationForm) {
    struct Case {
        QString in;
        QString out;
    };
    const QChar zwj(0x200D);
    const std::vector<Case> cases{
        {"لا", QString(QChar(0xFEFB))},
        {"الإجمالي", QString("ا") + QChar(0xFEF9) + "جمالي"},  // after alef: isolated form
        {"أهلا", QString("أه") + zwj + QChar(0xFEFC)},         // after a joining letter: final form
        {"سلام", QString("س") + zwj + QChar(0xFEFC) + "م"},
        {"لآلئ", QString(QChar(0xFEF5)) + "لئ"},
        {"ل أ", "ل أ"},  // not adjacent
        {"INV-1", "INV-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(print::withMappedLamAlef(c.in), c.out) << c.in.toStdString();
}
