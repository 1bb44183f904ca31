/*
 * Backs the printing settings screen: load reads the stored printing settings, the shop's receipt
 * details and the three receipt texts once, every edit then changes only the in-memory routing
 * object and text fields, and save writes them together. Setters go through edited or
 * printersEdited, which emit the signals that rebuild the bound lists and schedule a preview. The
 * preview is drawn by a zero-delay single-shot timer, only after load. In a restaurant a category
 * subscription feeds the kitchen routes. Test prints run asynchronously and report through the
 * message signal.
 */
#include "printing_settings_view_model.h"

#include "core/catalog/categories_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/whole_number_entry.h"
#include "core/platform/app_environment.h"
#include "core/pos/pos_sale_settings.h"
#include "core/printing/paper_format.h"
#include "core/printing/printing_service.h"
#include "core/printing/receipt_preview.h"
#include "core/printing/system_printers.h"
#include "core/settings/setting_keys.h"
#include "features/settings/settings_form_store.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QVariantMap>

// The failed-preview and refused-test warnings below go to this category; with QtInfoMsg as the
// threshold, debug output from it is off by default.
Q_LOGGING_CATEGORY(lcPrintingSettings, "tallyra.printing.settings", QtInfoMsg)

namespace ledgra {

namespace {
// Blank or whitespace-only text becomes nullopt, so the receipt leaves that part out; other text
// is kept as typed, untrimmed, so " Hi " stays " Hi ".
std::optional<QString> presentText(const QString& text) {
    return text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
}
}  // namespace

PrintingSettingsViewModel::PrintingSettingsViewModel(QObject* parent) : FormViewModel(parent) {
    setTitle(QStringLiteral("إعدادات الطباعة والطابعات"));
    // Edits of one event-loop turn (a slider drag, a burst of keys) paint the preview once.
    m_previewTimer.setSingleShot(true);
    m_previewTimer.setInterval(0);
    // schedulePreview starts this timer only after load, so nothing renders before the stored
    // values are in.
    connect(&m_previewTimer, &QTimer::timeout, this, &PrintingSettingsViewModel::renderPreview);
}

PrintingSettingsViewModel::~PrintingSettingsViewModel() = default;

QString PrintingSettingsViewModel::businessType() const {
    return businessTypeName(m_businessType);
}

void PrintingSettingsViewModel::setBusinessType(const QString& name) {
    // An unknown or empty name counts as retail; the same kind as now returns early, with no
    // reload and no signals.
    const BusinessType type = parseBusinessType(name).value_or(BusinessType::retail);
    if (type == m_businessType) return;
    m_businessType = type;
    // Dropping the old subscription and clearing the flag lets load subscribe again, to the
    // categories of the new kind.
    m_categoriesWatch.reset();
    m_watchingCategories = false;
    m_categories.clear();
    // Before the first load there is nothing to refresh; that first load subscribes by itself.
    if (m_loaded) load();  // the kitchen's part follows the shop's kind
    emit changed();
    emit printersChanged();
    schedulePreview();
}

void PrintingSettingsViewModel::setPrintingService(PrintingServiceHandle* printing) {
    if (m_printing == printing) return;
    m_printing = printing;
    emit changed();
}

// A service set by tests takes precedence; the handle is held by a QPointer, so a destroyed handle
// yields null here.
PrintingService* PrintingSettingsViewModel::service() const {
    if (m_printer) return m_printer;
    return m_printing ? &m_printing->service() : nullptr;
}

bool PrintingSettingsViewModel::hasKitchen() const {
    return m_businessType == BusinessType::restaurant;
}

void PrintingSettingsViewModel::edited() {
    emit changed();
    schedulePreview();
}

// Both signals go out: the lists are rebuilt and the chips' checked states are read again.
void PrintingSettingsViewModel::printersEdited() {
    emit printersChanged();
    emit selectionChanged();
}

void PrintingSettingsViewModel::setAutoPrintReceipt(bool on) {
    m_routing.autoPrintReceipt = on;
    edited();
}

void PrintingSettingsViewModel::setKitchenPrintEnabled(bool on) {
    m_routing.kitchenPrintEnabled = on;
    edited();
}

void PrintingSettingsViewModel::setFallbackSystemPrint(bool on) {
    m_routing.fallbackSystemPrint = on;
    emit changed();
    emit selectionChanged();  // the receipt's note says what happens without a printer
}

void PrintingSettingsViewModel::setDefaultPaperSize(const QString& code) {
    m_routing.defaultPaperSize = PaperFormat::known(code);
    edited();
}

QVariantList PrintingSettingsViewModel::paperChoices() {
    QVariantList out;
    for (const auto& code : PaperFormat::codes()) out << QVariantMap{{"code", code}, {"label", PaperFormat::label(code)}};
    return out;
}

// The raw text is kept so the field shows what was typed. A parsed value replaces the stored
// count; otherwise the last accepted count stays and the problem text marks the field, which also
// blocks save. changed is emitted only when the problem text changes, not on every keystroke.
void PrintingSettingsViewModel::setPrintCopies(const QString& text) {
    m_copiesText = text;
    const WholeNumberEntry copies(text, 1, PrinterProfileForm::kMaxCopies);
    if (copies.value()) m_routing.printCopies = *copies.value();
    const QString problem = copies.problem();
    if (problem != m_copiesError) {
        m_copiesError = problem;
        emit changed();
    }
}

// No changed signal here: the typed texts are read back only on textsLoaded, so only the preview
// needs redrawing.
void PrintingSettingsViewModel::setHeaderText(const QString& text) {
    m_header = text;
    schedulePreview();
}

void PrintingSettingsViewModel::setPaymentInfo(const QString& text) {
    m_paymentInfo = text;
    schedulePreview();
}

void PrintingSettingsViewModel::setFooterText(const QString& text) {
    m_footer = text;
    schedulePreview();
}

void PrintingSettingsViewModel::setFontSize(int size) {
    // Sizes are held to 7..16, so 20 becomes 16 and 3 becomes 7; a value equal to the current one
    // returns without a redraw.
    const double clamped = std::clamp(size, 7, 16);
    if (clamped == m_routing.receiptOptions.fontSize) return;
    m_routing.receiptOptions.fontSize = clamped;
    edited();
}

QString PrintingSettingsViewModel::fontSizeLabel() const {
    return QStringLiteral("حجم خط الفاتورة: %1").arg(fontSize());
}

void PrintingSettingsViewModel::setLogoPosition(const QString& position) {
    // Anything other than "left" or "right", empty text included, is stored as "center".
    const bool known = position == QStringLiteral("left") || position == QStringLiteral("right");
    m_routing.receiptOptions.logoPosition = known ? position : QStringLiteral("center");
    edited();
}

QVariantList PrintingSettingsViewModel::logoChoices() {
    // Right first: the start of a right-to-left row.
    return {QVariantMap{{"code", "right"}, {"label", QStringLiteral("يمين")}},
            QVariantMap{{"code", "center"}, {"label", QStringLiteral("وسط")}},
            QVariantMap{{"code", "left"}, {"label", QStringLiteral("شمال")}}};
}

namespace {
// The switches' keys in their order: the QR code's stands with the other code's.
QStringList switchKeys() {
    // The QR switch goes right after the barcode's; if "barcode" were absent, indexOf gives -1 and
    // the QR key would land first, at index 0.
    QStringList keys = ReceiptPrintOptions::fieldKeys();
    keys.insert(keys.indexOf(QStringLiteral("barcode")) + 1, ReceiptPrintOptions::qrCodeKey());
    return keys;
}
}  // namespace

QVariantList PrintingSettingsViewModel::fieldRows() {
    QVariantList out;
    for (const auto& key : switchKeys())
        out << QVariantMap{{"key", key}, {"label", ReceiptPrintOptions::fieldLabel(key)}};
    return out;
}

// Keyed the same way as fieldRows, so each row finds its switch state by its key.
QVariantMap PrintingSettingsViewModel::visibleFields() const {
    QVariantMap out;
    for (const auto& key : switchKeys()) out.insert(key, m_routing.receiptOptions.shows(key));
    return out;
}

void PrintingSettingsViewModel::setFieldVisible(const QString& key, bool on) {
    m_routing.receiptOptions.setVisible(key, on);
    edited();
}

QString PrintingSettingsViewModel::makerLine() {
    return manufacturerCreditLine();
}

// Starts from the shop part read at load and lays the current edits over it. The cashier is the
// acting user's name when one is known, a sample table appears only for kinds with tables, and the
// time is the one fixed at load, so redraws differ only by the edits.
ReceiptData PrintingSettingsViewModel::previewReceipt() const {
    ReceiptData shop = m_shop;
    shop.headerText = presentText(m_header);
    shop.paymentInfo = presentText(m_paymentInfo);
    shop.footerText = presentText(m_footer);
    shop.options = m_routing.receiptOptions;
    const QString cashier = actingUser().notifier() ? actingUser().notifier()->userName() : QString();
    const auto table =
        businessTypeInfo(m_businessType).hasTables ? std::optional<QString>(QStringLiteral("ترابيزة 4")) : std::nullopt;
    return receiptPreviewData(shop, m_invoicePrefix, presentText(cashier), table, m_sampleTime);
}

PrintDocument PrintingSettingsViewModel::previewDocument() const {
    return buildReceiptDocument(previewReceipt(), m_routing.defaultPaperSize);
}

// Starting a running single-shot timer restarts it, so a burst of edits still leads to one render.
void PrintingSettingsViewModel::schedulePreview() {
    if (m_loaded) m_previewTimer.start();
}

// The image height sets the page length in points: a 500-pixel-high image at 2.5 pixels per point
// gives 200 points, beside the document's own page width. On an exception the image and size are
// cleared and the error shown; a success clears any earlier error. previewChanged goes out either
// way.
void PrintingSettingsViewModel::renderPreview() {
    QString error;
    try {
        const PrintDocument doc = previewDocument();
        m_previewImage = renderDocumentImage(doc, kPreviewPixelsPerPoint);
        m_previewSize = QSizeF(doc.pageWidth, m_previewImage.height() / kPreviewPixelsPerPoint);
    } catch (const std::exception& e) {
        // A logo that cannot be read fails printing too: the preview says so.
        qCWarning(lcPrintingSettings) << "preview failed:" << e.what();
        error = QStringLiteral("تعذر عرض المعاينة: ") + userMessageOf(e);
        m_previewImage = {};
        m_previewSize = {};
    }
    m_previewError = error;
    emit previewChanged();
}

// detail reads role, paper and copies; mark is empty when the printer's URL is an installed queue
// and holds the not-installed mark otherwise.
QVariantList PrintingSettingsViewModel::printerRows() const {
    QVariantList out;
    for (const auto& p : m_routing.printers)
        out << QVariantMap{{"id", p.id},
                           {"name", p.name},
                           {"detail", QStringLiteral("%1 | %2 | %3 نسخة")
                                          .arg(PosPrinterProfile::roleLabel(p.role), p.paperSize)
                                          .arg(p.copies)},
                           {"icon", PosPrinterProfile::roleIcon(p.role)},
                           {"enabled", p.enabled},
                           {"mark", isInstalledPrinter(p.url) ? QString() : notInstalledMark()}};
    return out;
}

void PrintingSettingsViewModel::setPrinterEnabled(const QString& id, bool on) {
    // An unknown id does nothing; the changed profile is written back through putPrinter.
    auto printer = m_routing.printerById(id);
    if (!printer) return;
    printer->enabled = on;
    m_routing.putPrinter(*printer);
    printersEdited();
}

void PrintingSettingsViewModel::removePrinter(const QString& id) {
    // Looked up first to skip unknown ids and to name the printer in the message; the removal
    // stays in memory until save.
    const auto printer = m_routing.printerById(id);
    if (!printer) return;
    m_routing.removePrinter(id);
    printersEdited();
    emit message(QStringLiteral("حُذفت الطابعة «%1» من القائمة؛ تُحفظ القائمة عند «حفظ إعدادات الطباعة»").arg(printer->name),
                 QStringLiteral("success"));
}

void PrintingSettingsViewModel::testPrint(const QString& id) {
    const auto printer = m_routing.printerById(id);
    PrintingService* printing = service();
    // Only one test runs at a time: a second request while m_testing is set, or an unknown id, is
    // ignored without a message.
    if (!printer || m_testing) return;
    if (!printing) {
        qCWarning(lcPrintingSettings) << "test print refused: no printing service was given";
        emit message(QStringLiteral("تعذر اختبار الطابعة: خدمة الطباعة غير متاحة"), QStringLiteral("error"));
        return;
    }
    m_testing = true;
    emit changed();
    const QString shopName = m_shop.businessName;
    auto* watcher = new QFutureWatcher<PrintOutcome>(this);
    // The printer's name is captured by value, so the message still names it if the profile is
    // removed or renamed before the print ends.
    connect(watcher, &QFutureWatcher<PrintOutcome>::finished, this, [this, watcher, name = printer->name] {
        const QFuture<PrintOutcome> done = watcher->future();
        watcher->deleteLater();
        m_testing = false;
        emit changed();
        // A future that ended without a result, such as a cancelled one, counts as a failure with
        // its own text.
        const PrintOutcome outcome =
            done.resultCount() > 0 ? done.result() : PrintOutcome{false, QStringLiteral("توقفت الطباعة قبل أن تكتمل")};
        if (outcome.ok)
            emit message(QStringLiteral("أُرسلت صفحة الاختبار إلى «%1»").arg(name), QStringLiteral("success"));
        else
            emit message(QStringLiteral("تعذر اختبار الطابعة: ") + outcome.errorText, QStringLiteral("error"));
    });
    // The future is set only after the finished connection exists, so an already-finished print
    // still reaches the handler.
    watcher->setFuture(printing->start(PrintingService::planTestPrint(*printer, shopName, AppEnvironment::now())));
}

void PrintingSettingsViewModel::refreshSystemPrinters() {
    m_systemPrinters.clear();
    for (const auto& p : installedPrinters()) {
        QStringList detail;
        if (p.isDefault) detail << QStringLiteral("الطابعة الافتراضية للجهاز");
        if (!p.location.trimmed().isEmpty()) detail << p.location.trimmed();
        detail << p.name;
        // added is true when a profile's id equals the queue name, the id a profile made from that
        // queue has.
        m_systemPrinters << QVariantMap{{"name", p.name},
                                        {"label", p.description.trimmed().isEmpty() ? p.name : p.description.trimmed()},
                                        {"detail", detail.join(QStringLiteral(" · "))},
                                        {"isDefault", p.isDefault},
                                        {"added", m_routing.printerById(p.name).has_value()}};
    }
    // The help text appears only when the system lists no queue; otherwise it is empty and the
    // list shows.
    m_systemPrintersText = m_systemPrinters.isEmpty()
                               ? QStringLiteral("لا توجد طابعات مثبتة على هذا الجهاز. ثبّت الطابعة من إعدادات النظام ثم "
                                                "اضغط «تحديث»، أو أضفها من «إضافة شبكة / متقدم».")
                               : QString();
    emit systemPrintersChanged();
}

bool PrintingSettingsViewModel::addSystemPrinter(const QString& queueName) {
    // The queues are read again rather than taken from the picker's list, since a queue may have
    // gone since that list was built.
    for (const auto& p : installedPrinters()) {
        if (p.name != queueName) continue;
        m_routing.putPrinter(profileForSystemPrinter(p, m_routing.defaultPaperSize, m_routing.newPrinterRole()));
        printersEdited();
        // Rebuilding the picker updates the added flags, so the queue just taken shows as added.
        refreshSystemPrinters();
        return true;
    }
    // Gone from the system since the list was read.
    emit message(QStringLiteral("تعذر فتح قائمة الطابعات: الطابعة «%1» لم تعد مثبتة على الجهاز").arg(queueName),
                 QStringLiteral("error"));
    refreshSystemPrinters();
    return false;
}

void PrintingSettingsViewModel::beginNewProfile() {
    PosPrinterProfile start;
    start.role = m_routing.newPrinterRole();
    start.paperSize = m_routing.defaultPaperSize;
    start.copies = 1;
    start.enabled = true;
    // An empty editing id tells acceptProfile to give the profile a new id.
    m_editingId.clear();
    m_form.begin(QStringLiteral("إضافة طابعة"), start);
}

void PrintingSettingsViewModel::beginEditProfile(const QString& id) {
    const auto printer = m_routing.printerById(id);
    if (!printer) return;
    m_editingId = id;
    m_form.begin(QStringLiteral("تعديل طابعة"), *printer);
}

bool PrintingSettingsViewModel::acceptProfile() {
    auto profile = m_form.accept();
    // A rejected form returns false so the dialog stays open with its problems.
    if (!profile) return false;
    // A new profile's id comes from the current time; an edited one keeps the id it had in the
    // form.
    if (m_editingId.isEmpty()) profile->id = m_routing.newManualPrinterId(AppEnvironment::now());
    m_routing.putPrinter(*profile);
    printersEdited();
    return true;
}

// Only enabled printers become chips, so a disabled printer can be neither chosen for the receipt
// nor routed.
QVariantList PrintingSettingsViewModel::printerChips() const {
    QVariantList out;
    for (const auto& p : m_routing.printers)
        if (p.enabled) out << QVariantMap{{"id", p.id}, {"name", p.name}, {"icon", PosPrinterProfile::roleIcon(p.role)}};
    return out;
}

QVariantList PrintingSettingsViewModel::receiptChoices() const {
    return printerChips();
}

QVariantMap PrintingSettingsViewModel::receiptSelected() const {
    QVariantMap out;
    // Only chosen ids appear, each with true; an absent id reads as not chosen.
    for (const auto& id : m_routing.receiptPrinterIds) out.insert(id, true);
    return out;
}

void PrintingSettingsViewModel::setReceiptPrinter(const QString& id, bool on) {
    m_routing.setReceiptPrinter(id, on);
    emit selectionChanged();
}

QString PrintingSettingsViewModel::receiptNote() const {
    // The note is empty once a receipt printer is chosen; otherwise its wording depends on the
    // system-print fallback, which is why that setter emits selectionChanged.
    if (!m_routing.receiptPrinters().empty()) return {};
    return m_routing.fallbackSystemPrint
               ? QStringLiteral("لو لم تختر طابعة، سيتم فتح نافذة الطباعة بعد الدفع حسب إعدادات النظام.")
               : QStringLiteral("لم يتم اختيار طابعة للفواتير: لن تُطبع فاتورة بعد الدفع حتى تختار طابعة هنا.");
}

QVariantList PrintingSettingsViewModel::routeRows() const {
    QVariantList out;
    if (!hasKitchen()) return out;
    const QVariantList chips = printerChips();
    // Every category row carries the same chip list of enabled printers.
    for (const auto& [id, name] : m_categories)
        out << QVariantMap{{"categoryId", QVariant::fromValue<qint64>(id)}, {"name", name}, {"chips", chips}};
    return out;
}

QVariantMap PrintingSettingsViewModel::routeSelected() const {
    QVariantMap out;
    for (auto it = m_routing.categoryPrinterRoutes.cbegin(); it != m_routing.categoryPrinterRoutes.cend(); ++it)
        for (const auto& printer : it.value()) out.insert(QStringLiteral("%1:%2").arg(it.key()).arg(printer), true);
    return out;
}

void PrintingSettingsViewModel::setRoute(qint64 categoryId, const QString& printerId, bool on) {
    m_routing.setRoute(categoryId, printerId, on);
    emit selectionChanged();
}

QString PrintingSettingsViewModel::routesNote() const {
    // Checked in order: no kitchen gives no note, then missing categories, then no enabled
    // printer.
    if (!hasKitchen()) return {};
    if (m_categories.empty()) return QStringLiteral("أضف فئات للمنيو حتى تربطها بطابعات التحضير.");
    const bool anyEnabled =
        std::any_of(m_routing.printers.begin(), m_routing.printers.end(), [](const auto& p) { return p.enabled; });
    return anyEnabled ? QString() : QStringLiteral("أضف طابعة أولا.");
}

void PrintingSettingsViewModel::load() {
    QString error;
    const auto read = readSettingsForm(error, "reading the printing settings");
    // On a failed read the error is shown and m_loaded stays false, so the next load tries again.
    if (!read) {
        setErrorText(error);
        return;
    }
    // Later calls, such as after a change of business kind, keep the edits and only redo the
    // category subscription and the refreshes.
    if (!m_loaded) {
        // The stored values, once per opening: what was edited since stays.
        const SettingsReader& r = *read;
        m_routing = PrintRoutingSettings::fromSettings(r.values());
        // The copies a sale uses (an unreadable or zero value prints one).
        setPrintCopies(QString::number(m_routing.printCopies));
        m_header = r.raw(keys::receiptHeaderText).value_or(QString());
        m_paymentInfo = r.raw(keys::paymentInfo).value_or(QString());
        m_footer = r.raw(keys::receiptFooterText).value_or(QString());
        const PosSaleSettings sale = PosSaleSettings::fromReader(r);
        m_shop = sale.receiptWithShop();
        m_invoicePrefix = sale.invoicePrefix;
        // Fixed once, so the sample receipt's time does not move between redraws.
        m_sampleTime = AppEnvironment::now();
        m_loaded = true;
        // Pushes the stored texts into the text fields, which are not re-read while typing.
        emit textsLoaded();
    }
    // Subscribes once per business kind; each delivery replaces the category list and rebuilds the
    // route rows.
    if (hasKitchen() && !m_watchingCategories) {
        if (AppDatabase* db = DatabaseProvider::current()) {
            const auto failure = failureOf(
                [&] {
                    m_categoriesWatch = db->categoriesDao().watchManageForBusinessType(
                        businessType(), [this](std::vector<Category> categories) {
                            m_categories.clear();
                            for (const auto& c : categories) m_categories.emplace_back(c.id, c.nameAr);
                            emit printersChanged();
                        });
                },
                "reading the categories for kitchen routes");
            // A failure leaves the flag false so the next load retries, and its text becomes the
            // screen's error.
            m_watchingCategories = !failure;
            if (failure) error = *failure;
        }
    }
    // An empty error here clears any earlier one.
    setErrorText(error);
    refreshSystemPrinters();
    emit changed();
    printersEdited();
    // Rendered directly rather than through the timer, so the preview appears in the same call.
    renderPreview();
}

bool PrintingSettingsViewModel::save() {
    // A save already running, or a copies problem, stops here; the latter shows the field problems
    // instead.
    if (saving()) return false;
    if (!m_copiesError.isEmpty()) return showFieldProblems();
    // A copy is trimmed for a shop without a kitchen, so the screen keeps its kitchen choices if
    // the kind changes back.
    PrintRoutingSettings routing = m_routing;
    // A shop without a kitchen keeps no kitchen printing and no routes.
    if (!hasKitchen()) routing.dropKitchen();
    SettingsChanges changes = routing.changes();
    // The texts are stored as typed.
    changes.push_back({keys::receiptHeaderText, m_header});
    changes.push_back({keys::paymentInfo, m_paymentInfo});
    changes.push_back({keys::receiptFooterText, m_footer});
    return runSave(
        [&](AppDatabase& db) {
            saveSettingsForm(db, changes, actingUser().id(), QStringLiteral("إعدادات الطباعة"));
        },
        QStringLiteral("تم حفظ إعدادات الطباعة"), "saving the printing settings");
}

}  // namespace ledgra
