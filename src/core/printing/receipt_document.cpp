/*
 * Turns receipt and kitchen-ticket data into PrintDocuments: each builder appends text, row,
 * divider, spacer and drawing blocks to one shared block list in reading order, then
 * finishDocument measures that list and fixes page height, scale and page ranges. A document's
 * paint closure captures the list and its page ranges, so the document can be painted later, away
 * from the builder. Fonts come from the application's bundled files, registered once on first use
 * from whichever thread builds first. The receipt honours every visibility switch in its options,
 * and its summary QR code repeats only the fields the paper shows.
 */
#include "receipt_document.h"

#include "barcode_painter.h"
#include "document_name.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/date_extensions.h"
#include "core/media/picture_paths.h"
#include "core/sales/payment_method_labels.h"

#include <QFontDatabase>
#include <QRegularExpression>

namespace ledgra {

using print::Align;
using print::Cell;
using print::TextRun;

// The fixed credit line printed in small type at the foot of both receipts and kitchen tickets; it
// is not governed by any visibility switch.
QString manufacturerCreditLine() {
    return QStringLiteral("Tallyra POS · tallyra.app · +20 100 000 0000");
}

// One date format shared by the receipt's date row, its QR text and the kitchen ticket, so all
// three always agree.
QString receiptDateText(const QDateTime& date) {
    return DateExtensions::format(date, QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The job name is the word for invoice plus the invoice number, passed through safeDocumentName
// like the kitchen ticket's name below.
QString receiptJobName(const ReceiptData& data) {
    return safeDocumentName(QStringLiteral("فاتورة ") + data.invoiceNumber);
}

QString kitchenTicketJobName(const KitchenTicketData& data) {
    return safeDocumentName(data.title + u' ' + data.invoiceNumber);
}

QString receiptQrText(const ReceiptData& d) {
    // The code repeats only what the receipt itself shows: a field switched
    // off on paper must not travel in the code.
    const auto& o = d.options;
    QStringList lines;
    // A name that is blank after trimming adds no line, while the invoice number and date are
    // added whenever their switches are on.
    if (o.isVisible(QStringLiteral("businessName")) && !d.businessName.trimmed().isEmpty())
        lines << d.businessName.trimmed();
    if (o.isVisible(QStringLiteral("invoiceNumber"))) lines << QStringLiteral("فاتورة: ") + d.invoiceNumber;
    if (o.isVisible(QStringLiteral("date"))) lines << QStringLiteral("التاريخ: ") + receiptDateText(d.date);
    if (o.isVisible(QStringLiteral("total"))) lines << QStringLiteral("الإجمالي: ") + CurrencyUtils::formatCents(d.total);
    // Mirrors the receipt's tax row exactly: off, hidden by showTax or zero tax all leave the line
    // out.
    if (o.isVisible(QStringLiteral("tax")) && d.showTax && d.tax > 0)
        lines << QStringLiteral("الضريبة: ") + CurrencyUtils::formatCents(d.tax);
    if (o.isVisible(QStringLiteral("taxNumber")) && d.taxNumber && !d.taxNumber->trimmed().isEmpty())
        lines << QStringLiteral("الرقم الضريبي: ") + d.taxNumber->trimmed();
    // With every field switched off the text is empty, and addInvoiceCodes then prints no QR code
    // at all.
    return lines.join(u'\n');
}

namespace {
// The printed documents' fonts, from the application's own files: Arabic,
// then Latin letters and digits. Registered once, also when the first
// document is built on the print worker (a static initialised by a function
// is thread-safe; a failure retries next time).
const QStringList& printFontFamilies() {
    // Arabic files come first in the list, so the family of the first file becomes
    // arabicFontFamily().
    static const QStringList families = [] {
        QStringList names;
        for (const char* file :
             {":/assets/fonts/print/NotoNaskhArabic-Regular.ttf", ":/assets/fonts/print/NotoNaskhArabic-Bold.ttf",
              ":/assets/fonts/print/NotoSans-Regular.ttf", ":/assets/fonts/print/NotoSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            // A throw leaves the static uninitialised, so the next call tries to register the
            // fonts again instead of caching a partial list.
            if (id < 0)
                throw AppError(QStringLiteral("تعذر تحميل خط الطباعة"),
                               QStringLiteral("font %1 not loadable").arg(file));
            const QString name = QFontDatabase::applicationFontFamilies(id).value(0);
            // The regular and bold files of one family give the same family name, and it is listed
            // only once.
            if (!names.contains(name)) names << name;
        }
        return names;
    }();
    return families;
}
}  // namespace

QString arabicFontFamily() {
    return printFontFamilies().value(0);
}

namespace {

std::optional<QString> present(const std::optional<QString>& v) {
    // A value that is blank after trimming counts as absent, so a whitespace-only field prints no
    // row.
    if (!v || v->trimmed().isEmpty()) return std::nullopt;
    return v->trimmed();
}

bool hasLatinOrDigit(const QString& s) {
    // Compiled once and shared; used to print a phone number left to right when it holds Latin
    // letters or digits.
    static const QRegularExpression re(QStringLiteral("[A-Za-z0-9]"));
    return s.contains(re);
}

QFont face(double size, bool bold) {
    QFont f(arabicFontFamily());
    // Latin letters and digits from the application's Latin face, not
    // whatever the machine would fall back to.
    f.setFamilies(printFontFamilies());
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferOutline);
    // Outlines go into the PDF as they are: grid-fitting them (running each
    // glyph's hinting program) only costs time on paper and in PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The smallest type a one-line run shrinks to in a narrow column.
constexpr double kMinOneLinePointSize = 6;

struct Sizes {
    double base, small, tiny;
    // Every size is clamped, so any stored font size yields usable type: 10 gives 10, 9 and 8; 20
    // gives 16, 15 and 14; 5 gives 7, 6 and 6.
    explicit Sizes(double s)
        : base(std::clamp(s, 7.0, 16.0)),
          small(std::clamp(base - 1, 6.0, 15.0)),
          tiny(std::clamp(base - 2, 6.0, 14.0)) {}
};

TextRun text(const QString& t, double size, bool bold = false, Align align = Align::center, bool ltr = false,
             int maxLines = 0) {
    // A maxLines of 0 is the default for every run built here; infoRow and item names pass 2 to
    // cap a value at two lines.
    return TextRun{t, face(size, bold), align, ltr, maxLines};
}

// A run kept on one line: on narrow paper its type shrinks to fit (a phone
// number or an amount must not break in two).
TextRun oneLine(TextRun run) {
    run.wrap = false;
    run.minPointSize = kMinOneLinePointSize;
    return run;
}

// Label (4 shares) at the start edge, 8 pt gap, value (5 shares).
std::unique_ptr<print::Block> infoRow(const Sizes& s, const QString& label, const QString& value, bool bold = false,
                                      bool ltr = false) {
    // Both cells use the small size; an ltr value is also aligned to the end edge, so digits and
    // Latin text line up on the opposite side from the label.
    return print::rowBlock({Cell{text(label, s.small, false, Align::start), 4, 0},
                            Cell{text(value, s.small, bold, ltr ? Align::end : Align::start, ltr, 2), 5, 0}},
                           8, 1.5);
}

QImage loadLogo(const ReceiptData& d) {
    // A hidden logo or no logo path yields a null image, and the builder then adds no logo block.
    if (!d.showLogo || !d.logoPath) return {};
    const QString path = picture_paths::existingFile(d.logoPath);
    if (path.isEmpty()) return {};  // a missing file is not an error
    QImage image(path);
    // A file that exists but cannot be decoded is a hard error, unlike a missing one.
    if (image.isNull())
        throw AppError(QStringLiteral("تعذر قراءة صورة الشعار"), QStringLiteral("logo %1 unreadable").arg(*d.logoPath));
    return image;
}

// Sizes the pages: a roll is as tall as its content. A sheet keeps its size; a
// document a little taller is scaled down to stay on one sheet, and one that
// would need to shrink below kMinSheetScale continues on further sheets.
PrintDocument finishDocument(const PaperFormat& format, std::shared_ptr<print::BlockList> blocks, double inset,
                             bool growsWithContent) {
    // Width is fixed by the paper; height is measured from the blocks at that width.
    const double contentWidth = format.width - 2 * inset;
    const double contentHeight = print::totalHeight(*blocks, contentWidth);
    PrintDocument doc;
    doc.format = format;
    doc.pageWidth = format.width;
    // On a roll the page is exactly content plus insets, so available equals contentHeight and the
    // branch below never scales or splits a roll.
    doc.pageHeight = growsWithContent ? contentHeight + 2 * inset : format.height;
    const double available = doc.pageHeight - 2 * inset;
    std::vector<print::BlockRange> pages{{0, blocks->size()}};
    if (contentHeight > available && contentHeight > 0) {
        // Example: 770 points of content on a sheet with 700 available gives a scale of about
        // 0.91, so everything is painted at 91 percent on one page.
        doc.scale = available / contentHeight;
        if (doc.scale < kMinSheetScale) {
            doc.scale = 1;
            // Below the threshold the document prints at full size instead, split by paginate into
            // ranges that each fit the available height.
            pages = print::paginate(*blocks, contentWidth, available);
        }
    }
    doc.pageCount = static_cast<int>(pages.size());
    doc.blocks = blocks;
    doc.contentWidth = contentWidth;
    doc.paint = [blocks, pages, inset, contentWidth, scale = doc.scale](QPainter& p, int page) {
        // Out-of-range page numbers paint nothing instead of indexing past the range list.
        if (page < 0 || static_cast<std::size_t>(page) >= pages.size()) return;
        print::PainterStateGuard guard(p);
        // Scaled about the top centre, so the column stays centred.
        p.translate(inset + contentWidth * (1 - scale) / 2, inset);
        p.scale(scale, scale);
        print::paintBlocks(p, *blocks, pages[static_cast<std::size_t>(page)], 0, 0, contentWidth);
    };
    return doc;
}

// The invoice's Code 128 barcode and its summary QR code: stacked on rolls,
// side by side on sheets. A number Code 128 cannot hold (an Arabic prefix)
// leaves the barcode out; the QR code still carries it.
template <class Add>
void addInvoiceCodes(const ReceiptData& d, bool roll, double width, Add add) {
    if (!d.showBarcode) return;
    const auto& o = d.options;
    // code128 yields nothing for a number it cannot encode, which drops only the barcode.
    const auto barcode =
        o.isVisible(QStringLiteral("barcode")) ? print::CodeMatrix::code128(d.invoiceNumber) : std::nullopt;
    const QString qrText = o.qrCode ? receiptQrText(d) : QString();
    const auto qr = qrText.isEmpty() ? std::nullopt : print::CodeMatrix::qrCode(qrText);
    if (!barcode && !qr) return;
    // Sizes in points: a 112 by 34 barcode and 64 square QR code on rolls, 168 by 46 and 72 on
    // sheets.
    const double bw = roll ? 112 : 168, bh = roll ? 34 : 46;
    const double qs = roll ? 64 : 72;
    add(print::spacer(5));
    const double gap = 16;
    // Side by side needs both codes and 168 + 16 + 72 = 256 points of width; a roll, a single code
    // or a narrower sheet stacks them centred instead.
    if (roll || !barcode || !qr || bw + gap + qs > width) {
        if (barcode)
            add(print::drawingBlock(bw, bh, Align::center,
                                    [code = *barcode](QPainter& p, QRectF r) { code.draw(p, r); }));
        if (barcode && qr) add(print::spacer(6));
        if (qr)
            add(print::drawingBlock(qs, qs, Align::center, [code = *qr](QPainter& p, QRectF r) { code.draw(p, r); }));
        return;
    }
    // One block holds both codes, as tall as the taller of the two, each centred vertically within
    // it.
    add(print::drawingBlock(bw + gap + qs, std::max(bh, qs), Align::center,
                            [bar = *barcode, square = *qr, bw, bh, qs](QPainter& p, QRectF r) {
                                // The barcode at the start (right) edge, the QR code beside it.
                                bar.draw(p, QRectF(r.right() - bw, r.center().y() - bh / 2, bw, bh));
                                square.draw(p, QRectF(r.left(), r.center().y() - qs / 2, qs, qs));
                            }));
}

}  // namespace

QStringList layoutOutline(const PrintDocument& doc) {
    // A document without blocks gives an empty outline rather than failing.
    return doc.blocks ? print::outline(*doc.blocks, doc.contentWidth) : QStringList();
}

PrintDocument buildReceiptDocument(const ReceiptData& d, const QString& paperSize) {
    const PaperFormat format = PaperFormat::forCode(paperSize);
    const bool roll = format.roll;
    const Sizes s(d.options.fontSize);
    const auto& o = d.options;
    // The logo is read before any block is built, so an unreadable logo throws before layout
    // starts.
    const QImage logo = loadLogo(d);
    auto blocks = std::make_shared<print::BlockList>();
    auto add = [&](std::unique_ptr<print::Block> b) { blocks->push_back(std::move(b)); };
    auto money = [](std::int64_t c) { return CurrencyUtils::formatCents(c); };

    if (!logo.isNull() && o.isVisible(QStringLiteral("logo"))) {
        const double side = roll ? 54 : 80;
        // The column runs right to left, with start at the right edge, so left maps to end and
        // right maps to start.
        const Align align = o.logoPosition == QStringLiteral("left")    ? Align::end
                            : o.logoPosition == QStringLiteral("right") ? Align::start
                                                                        : Align::center;
        add(print::drawingBlock(side, side, align, [logo](QPainter& p, QRectF r) {
            // The image is scaled to fit the square, keeping its aspect ratio, and centred inside
            // it.
            const QSizeF fit = QSizeF(logo.size()).scaled(r.size(), Qt::KeepAspectRatio);
            const QRectF target(r.left() + (r.width() - fit.width()) / 2, r.top() + (r.height() - fit.height()) / 2,
                                fit.width(), fit.height());
            p.drawImage(target, logo);
        }));
        add(print::spacer(4));
    }
    // The business name is printed even when empty, as long as its switch is on, 6 points above
    // the base size.
    if (o.isVisible("businessName")) add(print::textBlock(text(d.businessName, s.base + 6, true)));
    if (o.isVisible("businessAddress") && present(d.businessAddress))
        add(print::textBlock(text(*present(d.businessAddress), s.small)));
    if (o.isVisible("businessPhone") && present(d.businessPhone)) {
        const QString phone = *present(d.businessPhone);
        add(print::textBlock(text(phone, s.small, false, Align::center, hasLatinOrDigit(phone))));
    }
    if (o.isVisible("taxNumber") && present(d.taxNumber))
        add(print::textBlock(text(QStringLiteral("الرقم الضريبي: ") + *present(d.taxNumber), s.small)));
    // The header text that follows has no switch of its own; it prints whenever it is present.
    add(print::divider());
    if (present(d.headerText)) add(print::textBlock(text(*present(d.headerText), s.small)));
    // The invoice number and date are printed left to right at the end edge, and the number is
    // bold.
    if (o.isVisible("invoiceNumber")) add(infoRow(s, QStringLiteral("رقم الفاتورة:"), d.invoiceNumber, true, true));
    if (o.isVisible("date")) add(infoRow(s, QStringLiteral("التاريخ:"), receiptDateText(d.date), false, true));
    if (o.isVisible("cashier") && present(d.cashierName))
        add(infoRow(s, QStringLiteral("الكاشير:"), *present(d.cashierName)));
    if (o.isVisible("customerName") && present(d.customerName))
        add(infoRow(s, QStringLiteral("العميل:"), *present(d.customerName)));
    if (o.isVisible("customerPhone") && present(d.customerPhone)) {
        const QString phone = *present(d.customerPhone);
        add(infoRow(s, QStringLiteral("تليفون:"), phone, false, hasLatinOrDigit(phone)));
    }
    if (o.isVisible("deliveryAddress") && present(d.deliveryAddress))
        add(infoRow(s, QStringLiteral("العنوان:"), *present(d.deliveryAddress)));
    if (o.isVisible("table") && present(d.tableName)) add(infoRow(s, QStringLiteral("طاولة:"), *present(d.tableName)));
    add(print::divider());
    // Header captions use the same shares as the item rows below (3, 1, 2, 2), so each caption
    // sits over its column.
    auto caption = [&](const QString& t, Align a) {
        TextRun run = text(t, s.small, true, a);
        run.wrap = false;  // a caption is one word: never split it
        return run;
    };
    add(print::rowBlock({Cell{caption(QStringLiteral("الصنف"), Align::start), 3, 0},
                         Cell{caption(QStringLiteral("الكمية"), Align::center), 1, 0},
                         Cell{caption(QStringLiteral("السعر"), Align::center), 2, 0},
                         Cell{caption(QStringLiteral("الإجمالي"), Align::end), 2, 0}},
                        0, 0));
    add(print::divider());
    // An amount stays on one line: in a narrow column its type shrinks to fit.
    auto amount = [&](std::int64_t cents, Align a) { return oneLine(text(money(cents), s.small, false, a)); };
    // Each item row splits its width in the same 3, 1, 2 and 2 shares; a long name wraps to two
    // lines while amounts shrink rather than wrap.
    for (const auto& item : d.items)
        add(print::rowBlock(
            {Cell{text(item.name, s.small, false, Align::start, false, 2), 3, 0},
             Cell{text(QString::number(item.quantity), s.small, false, Align::center, true), 1, 0},
             Cell{amount(item.unitPrice, Align::center), 2, 0}, Cell{amount(item.total, Align::end), 2, 0}},
            0, 2));
    add(print::divider());
    if (o.isVisible("subtotal")) add(infoRow(s, QStringLiteral("المجموع الفرعي:"), money(d.subtotal)));
    // The discount row appears only when a discount exists and is printed as a negative amount.
    if (o.isVisible("discount") && d.discount > 0) add(infoRow(s, QStringLiteral("الخصم:"), money(-d.discount)));
    if (o.isVisible("tax") && d.showTax && d.tax > 0) add(infoRow(s, QStringLiteral("الضريبة:"), money(d.tax)));
    if (o.isVisible("total")) {
        add(print::spacer(4));
        // The label takes the free width; the amount its own, on one line.
        TextRun total = text(money(d.total), s.base + 4, true, Align::end);
        total.wrap = false;
        add(print::rowBlock(
            {Cell{text(QStringLiteral("الإجمالي:"), s.base + 2, true, Align::start), 1, 0}, Cell{total, 0, 0, true}}, 0,
            0));
        add(print::spacer(4));
    }
    add(print::spacer(3));
    if (o.isVisible("paymentMethod"))
        add(infoRow(s, QStringLiteral("طريقة الدفع:"), paymentMethodLabel(d.paymentMethod, PaymentLabelUse::receipt)));
    if (o.isVisible("paidAmount")) add(infoRow(s, QStringLiteral("المدفوع:"), money(d.paidAmount)));
    // The change row is left out when no change is due.
    if (o.isVisible("changeAmount") && d.changeAmount > 0)
        add(infoRow(s, QStringLiteral("الباقي:"), money(d.changeAmount)));
    if (o.isVisible("paymentInfo") && present(d.paymentInfo)) {
        add(print::spacer(4));
        add(print::textBlock(text(*present(d.paymentInfo), s.small)));
    }
    add(print::divider());
    if (o.isVisible("footer") && present(d.footerText)) add(print::textBlock(text(*present(d.footerText), s.base + 1)));
    // The codes' width subtracts the layout margin and this inner inset on each side, the same
    // inset finishDocument receives.
    const double inner = roll ? 8 : 12;
    addInvoiceCodes(d, roll, format.width - 2 * (format.layoutMargin + inner), add);
    add(print::spacer(6));
    // The credit line is always added last, whatever the options say, and shrinks on narrow rolls
    // instead of wrapping.
    add(print::textBlock(oneLine(text(manufacturerCreditLine(), s.tiny, false, Align::center, true))));
    add(print::spacer(8));

    PrintDocument doc =
        finishDocument(format, std::move(blocks), format.layoutMargin + inner, format.height <= 0 || roll);
    doc.jobName = receiptJobName(d);
    return doc;
}

PrintDocument buildKitchenTicketDocument(const KitchenTicketData& d, const QString& paperSize) {
    // A kitchen ticket ignores the receipt options: fixed sizes, no logo, no prices and no codes.
    const PaperFormat format = PaperFormat::forCode(paperSize);
    auto blocks = std::make_shared<print::BlockList>();
    auto add = [&](std::unique_ptr<print::Block> b) { blocks->push_back(std::move(b)); };
    // Label at the start edge, value at the end edge.
    auto row = [&](const QString& label, const QString& value, bool ltr = false) {
        add(print::rowBlock(
            {Cell{text(label, 10, false, Align::start), 1, 0}, Cell{text(value, 10, true, Align::end, ltr), 1, 0}}, 6,
            1));
    };
    add(print::textBlock(text(d.title, 18, true)));
    add(print::spacer(4));
    add(print::textBlock(text(d.businessName, 10)));
    add(print::divider());
    row(QStringLiteral("رقم الطلب"), d.invoiceNumber, true);
    row(QStringLiteral("التاريخ"), receiptDateText(d.date), true);
    // Optional header fields print only when set; unlike the receipt, they are not trimmed or
    // checked for blank text.
    if (d.tableName) row(QStringLiteral("الترابيزة"), *d.tableName);
    if (d.customerName) row(QStringLiteral("العميل"), *d.customerName);
    if (d.customerPhone) row(QStringLiteral("تليفون"), *d.customerPhone);
    if (d.deliveryAddress) row(QStringLiteral("عنوان الدليفري"), *d.deliveryAddress);
    if (d.cashierName) row(QStringLiteral("الكاشير"), *d.cashierName);
    add(print::divider());
    for (const auto& item : d.items) {
        // A voided line is marked with the cancellation prefix and printed bold, so the kitchen
        // can tell it apart from new items.
        const bool isVoid = item.action == QStringLiteral("void");
        add(print::rowBlock(
            {Cell{text(QString::number(item.quantity) + u'x', 16, true, Align::center, true), 0, 34},
             Cell{text(isVoid ? QStringLiteral("إلغاء: ") + item.text : item.text, 14, isVoid, Align::start), 1, 0}},
            8, 4));
    }
    add(print::divider());
    add(print::textBlock(text(QStringLiteral("لا توجد أسعار في تذكرة التحضير"), 9)));
    add(print::spacer(8));
    add(print::textBlock(text(manufacturerCreditLine(), 8, false, Align::center, true)));

    // The inset here uses the job margin plus 8, not the receipt's layout margin plus an inner
    // inset.
    PrintDocument doc =
        finishDocument(format, std::move(blocks), format.jobMargin + 8, format.roll || format.height <= 0);
    doc.jobName = kitchenTicketJobName(d);
    return doc;
}

}  // namespace ledgra
