// The printing settings and print templates through their view models, and
// what a sale or a hold says when the printing settings leave something out.
#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"
#include "core/printing/print_progress.h"
#include "core/printing/printing_service.h"
#include "core/printing/receipt_preview.h"
#include "core/printing/system_printers.h"
#include "core/sales/orders_dao.h"
#include "pos/cart_hold_view_model.h"
#include "pos/checkout_view_model.h"
#include "pos_view_model_fixture.h"
#include "printing/pdf_inspect.h"
#include "printing/print_templates_model.h"
#include "printing/printing_settings_view_model.h"
#include "support/wait.h"

#include <QPrinterInfo>
#include <QSignalSpy>
#include <mutex>

using namespace ledgra;

namespace {

// Takes documents in place of the print service; refuses the printers named in `failing`.
struct RecordingOutput : PrintOutput {
    // count() reads sent while printing may still be running in the background, so both print()
    // and count() take this lock.
    std::mutex lock;
    std::vector<PrintDocument> sent;
    int dialogs = 0;
    // Keeps a copy of each document and ignores the profile and the count argument, so nothing
    // reaches a real queue.
    void print(const PrintDocument& doc, const std::optional<PosPrinterProfile>&, int) override {
        std::lock_guard guard(lock);
        sent.push_back(doc);
    }
    // Counts each request for a printer dialog and answers with no printer, so a test can assert
    // that no dialog was asked for.
    std::optional<PosPrinterProfile> choosePrinter(const QString&) override {
        ++dialogs;
        return std::nullopt;
    }
    std::size_t count() {
        std::lock_guard guard(lock);
        return sent.size();
    }
};

class PrintingSettingsTest : public test::PosViewModelTest {
protected:
    void SetUp() override {
        PosViewModelTest::SetUp();
        // A restaurant setup has a kitchen, so the kitchen printing and route settings are
        // available to the view model.
        StarterDataService(*t).completeBusinessSetup(BusinessType::restaurant);
        // 7403 is the administrator PIN the base fixture's starter data provides.
        ASSERT_TRUE(auth->signIn("7403"));
        vm.setAuth(auth.get());
        vm.setBusinessType("restaurant");
        vm.setPrinter(&printing);
        // Each message is recorded as "kind: text", so tests can check the outcome by its
        // "success:" or "error:" prefix.
        QObject::connect(&vm, &PrintingSettingsViewModel::message,
                         [this](const QString& text, const QString& kind) { messages << kind + ": " + text; });
    }
    void TearDown() override {
        // Lets background print jobs finish before the base TearDown uninstalls the database they
        // run against.
        PrintingService::waitForBackgroundPrinting();
        PosViewModelTest::TearDown();
    }
    QString stored(const QString& key) { return t->settingsDao().getValue(key).value_or("<none>"); }
    std::int64_t audits() { return t->connection().queryInt("SELECT COUNT(*) FROM audit_log"); }
    // The lowest category id that is not deleted; tests use it as a key for printer routes.
    std::int64_t firstCategory() {
        return t->connection().queryInt("SELECT MIN(id) FROM categories WHERE is_deleted = 0");
    }
    // A typed printer, as the profile dialog takes it.
    QString typePrinter(const QString& name, const QString& path, const QString& copies = "1") {
        vm.beginNewProfile();
        vm.profileForm()->setName(name);
        vm.profileForm()->setPath(path);
        vm.profileForm()->setCopies(copies);
        // When the form refuses the fields, the caller gets an empty id.
        if (!vm.acceptProfile()) return {};
        // An accepted new profile is appended, so its id is that of the last printer in the
        // routing.
        return vm.routing().printers.back().id;
    }

    // A sales screen's view model (checkout, hold) on this shop's cart and printing.
    template <class ViewModel>
    void hookUp(ViewModel& model, PrintProgress& progress, BusinessType type) {
        model.setCart(&cart);
        model.setAuth(auth.get());
        model.setPrinter(&printing);
        model.setBusinessType(type);
        model.setPrintProgress(&progress);
    }

    RecordingOutput output;
    PrintingService printing{output};
    PrintingSettingsViewModel vm;
    QStringList messages;
};

// The test print service is expected to provide a queue named "PDF"; if it is missing, the system
// printer test cannot run.
bool queuesInstalled() {
    return QPrinterInfo::availablePrinterNames().contains("PDF");
}

}  // namespace

// The preview is the receipt layout's own document for the sample sale, painted
// as the printer gets it: the same blocks, the same size, the same pixels as
// the document printing that receipt would build, after every kind of edit.
TEST_F(PrintingSettingsTest, ThePreviewIsThePrintedLayoutOfTheSampleSale) {
    vm.load();
    ASSERT_TRUE(vm.loaded());
    // Each case applies an edit on top of the edits before it, so the cases must run in order;
    // width is the preview page width expected in points.
    const struct {
        const char* name;
        std::function<void()> edit;
        QStringList present;  // outline lines that start so
        QStringList absent;
        double width;
    } cases[]{
        {"as stored", [] {}, {"row رقم الفاتورة: | RST-000123", "row الكاشير: | مدير النظام", "text تاليرا"}, {}, 226.77},
        {"cashier and shop name hidden",
         [&] {
             vm.setFieldVisible("cashier", false);
             vm.setFieldVisible("businessName", false);
         },
         {"row رقم الفاتورة:"},
         {"row الكاشير:", "text تاليرا"},
         226.77},
        {"texts typed", [&] { vm.setHeaderText("أهلا بكم"); vm.setFooterText("مع السلامة"); },
         {"text أهلا بكم", "text مع السلامة"}, {}, 226.77},
        {"bigger type on A5", [&] { vm.setFontSize(14); vm.setDefaultPaperSize("A5"); }, {"row الصنف"}, {}, 419.53},
        {"every field off", [&] {
             // Turns off each field key the receipt options define, not just a chosen few.
             for (const auto& key : ReceiptPrintOptions::fieldKeys()) vm.setFieldVisible(key, false);
         },
         {"row الصنف"}, {"drawing"}, 419.53},
    };
    // Starts as a null image, so the first wait ends as soon as any preview has been painted.
    QImage previous;
    for (const auto& c : cases) {
        c.edit();
        // The preview is painted some time after an edit, so the test waits until the image
        // differs from the last one; every case must therefore change the picture.
        ASSERT_TRUE(test::waitUntil([&] { return vm.previewImage() != previous; })) << c.name << ": the preview follows";
        previous = vm.previewImage();
        // Builds the document printing would send, from the same sample receipt and the same paper
        // size, to compare against the preview.
        const PrintDocument printed = buildReceiptDocument(vm.previewReceipt(), vm.defaultPaperSize());
        const QStringList outline = layoutOutline(printed);
        EXPECT_EQ(layoutOutline(vm.previewDocument()), outline) << c.name;
        EXPECT_EQ(vm.previewImage(), renderDocumentImage(printed, PrintingSettingsViewModel::kPreviewPixelsPerPoint))
            << c.name;
        // The image width is the page width in points times the pixel factor, rounded up: at a
        // factor of 2, 226.77 points gives 453.54, so 454 pixels.
        EXPECT_EQ(vm.previewImage().width(), std::ceil(printed.pageWidth * PrintingSettingsViewModel::kPreviewPixelsPerPoint))
            << c.name;
        // 419.53 follows from A5's 148 mm width: 148 × 72 / 25.4 = 419.53 points.
        EXPECT_NEAR(vm.previewPageSize().width(), c.width, 0.1) << c.name;
        // Pages one under another, as many as the printer gets.
        EXPECT_NEAR(vm.previewPageSize().height(),
                    printed.pageHeight * printed.pageCount + kPreviewPageGap * (printed.pageCount - 1), 0.5)
            << c.name;
        // Outline lines carry their values after the expected text, so a match only needs the line
        // to start with it.
        for (const auto& line : c.present)
            EXPECT_TRUE(std::any_of(outline.begin(), outline.end(), [&](const QString& l) { return l.startsWith(line); }))
                << c.name << " lacks " << line.toStdString() << "\n" << outline.join('\n').toStdString();
        for (const auto& line : c.absent)
            EXPECT_FALSE(std::any_of(outline.begin(), outline.end(), [&](const QString& l) { return l.startsWith(line); }))
                << c.name << " shows " << line.toStdString();
    }
    // The document printed from it says what the preview shows.
    vm.setFieldVisible("cashier", true);
    // The cashier row is turned back on first, so its label must appear in the text read back from
    // the PDF.
    const QString text = test::pdfText(test::writeSamplePdf(vm.previewDocument(), "printing-settings-preview"));
    for (const char* word : {"قهوة", "معدنية", "35.00", "أهلا", "النظام", "الكاشير"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
}

// One save writes every printing setting and the three texts in one
// transaction, with one audit line; a shop without a kitchen stores none.
TEST_F(PrintingSettingsTest, SavingWritesEverythingAtOnceOrNothing) {
    vm.load();
    // The first typed printer takes the receipt role and the second the kitchen role; here the
    // names are only labels.
    const QString kitchen = typePrinter("المطبخ", "KITCHEN-QUEUE");
    const QString counter = typePrinter("الكاشير", "COUNTER-QUEUE", "2");
    vm.setReceiptPrinter(counter, true);
    vm.setRoute(firstCategory(), kitchen, true);
    vm.setAutoPrintReceipt(false);
    vm.setFallbackSystemPrint(true);
    vm.setDefaultPaperSize("A4");
    vm.setPrintCopies("3");
    vm.setFontSize(12);
    vm.setLogoPosition("left");
    vm.setFieldVisible("qrCode", false);
    vm.setHeaderText("  أهلا  ");
    vm.setPaymentInfo("فودافون كاش 010");
    vm.setFooterText("شكرا\nمع السلامة");

    // A write that fails half-way leaves every key as it was, and says why.
    const auto before = t->settingsDao().getAll();
    const auto auditsBefore = audits();
    // A temporary trigger on this connection aborts the update of the footer key only, so the save
    // fails after the other settings have been written within the same transaction.
    t->connection().exec("CREATE TEMP TRIGGER refuse_footer BEFORE UPDATE ON settings "
                         "WHEN NEW.key = 'receipt_footer_text' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    QSignalSpy finished(&vm, &PrintingSettingsViewModel::finished);
    EXPECT_FALSE(vm.save());
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_TRUE(vm.errorText().startsWith("حدث خطأ: ")) << vm.errorText().toStdString();
    // Every key matches its earlier value, which shows the keys written before the failure were
    // rolled back together.
    EXPECT_EQ(t->settingsDao().getAll(), before);
    EXPECT_EQ(audits(), auditsBefore);

    // With the trigger gone, the same pending edits save in full.
    t->connection().exec("DROP TRIGGER refuse_footer");
    EXPECT_TRUE(vm.save());
    EXPECT_EQ(vm.errorText(), "");
    EXPECT_EQ(finished[1], (QVariantList{true, "تم حفظ إعدادات الطباعة"}));
    EXPECT_EQ(audits(), auditsBefore + 1);
    EXPECT_EQ(stored("auto_print_after_sale"), "false");
    EXPECT_EQ(stored("fallback_system_print"), "true");
    EXPECT_EQ(stored("default_paper_size"), "A4");
    EXPECT_EQ(stored("print_copies"), "3");
    // The font size is stored with a decimal part, so 12 reads back as "12.0".
    EXPECT_EQ(stored("receipt_font_size"), "12.0");
    EXPECT_EQ(stored("receipt_logo_position"), "left");
    EXPECT_TRUE(stored("receipt_visible_fields").contains(R"("qrCode":false)"));
    // Unlike the name fields of printer profiles, the header text is not trimmed.
    EXPECT_EQ(stored("receipt_header_text"), "  أهلا  ") << "stored as typed";
    EXPECT_EQ(stored("payment_info"), "فودافون كاش 010");
    EXPECT_EQ(stored("receipt_footer_text"), "شكرا\nمع السلامة");
    EXPECT_EQ(stored("receipt_printer_ids"), QString(R"(["%1"])").arg(counter));
    // Routes are stored as JSON mapping a category id, as a string key, to a list of printer ids.
    EXPECT_EQ(stored("category_printer_routes"), QString(R"({"%1":["%2"]})").arg(firstCategory()).arg(kitchen));
    const auto routing = PrintRoutingSettings::load(*t);
    ASSERT_EQ(routing.printers.size(), 2u);
    // printers[1] is the counter printer, typed second with copies "2".
    EXPECT_EQ(routing.printers[1].copies, 2) << stored("printers_json").toStdString();

    // The next opening reads what was saved.
    PrintingSettingsViewModel again;
    again.setAuth(auth.get());
    again.setBusinessType("restaurant");
    again.load();
    EXPECT_EQ(again.routing(), vm.routing());
    EXPECT_EQ(again.headerText(), "  أهلا  ");

    // Signed out: refused by the core, shown, nothing written.
    auth->logout();
    vm.setDefaultPaperSize("56mm");
    EXPECT_FALSE(vm.save());
    EXPECT_TRUE(vm.errorText().startsWith("حدث خطأ: ")) << vm.errorText().toStdString();
    EXPECT_EQ(stored("default_paper_size"), "A4");

    // A shop without a kitchen keeps no kitchen printing and no routes.
    ASSERT_TRUE(auth->signIn("7403"));
    // Switching the business type on the same view model drops the kitchen: the route rows empty
    // and the next save writes kitchen printing off and an empty route map.
    vm.setBusinessType("gym");
    EXPECT_FALSE(vm.hasKitchen());
    EXPECT_TRUE(vm.routeRows().isEmpty());
    EXPECT_TRUE(vm.save());
    EXPECT_EQ(stored("kitchen_print_enabled"), "false");
    EXPECT_EQ(stored("category_printer_routes"), "{}");

    // Copies outside 1–99 are refused under the field, nothing saved.
    vm.setPrintCopies("0");
    EXPECT_EQ(vm.printCopiesError(), "أقل قيمة مسموحة 1");
    EXPECT_FALSE(vm.save());
    EXPECT_EQ(stored("print_copies"), "3");
}

// Printers typed by hand: checked fields, a mark when no installed queue has
// the name; the list's edits keep receipts and routes consistent.
TEST_F(PrintingSettingsTest, ProfilesReceiptsAndRoutesFollowTheEdits) {
    vm.load();
    // Before any printer exists, both the receipt and the routes sections explain what is missing.
    EXPECT_EQ(vm.receiptNote(), "لم يتم اختيار طابعة للفواتير: لن تُطبع فاتورة بعد الدفع حتى تختار طابعة هنا.");
    EXPECT_EQ(vm.routesNote(), "أضف طابعة أولا.");

    // Refused fields.
    vm.beginNewProfile();
    // With no printers yet, a new profile starts with the cashier role.
    EXPECT_EQ(vm.profileForm()->role(), "cashier") << "the first printer takes the receipt";
    vm.profileForm()->setName(" ");
    vm.profileForm()->setPath("");
    vm.profileForm()->setCopies("صفر");
    // All three fields fail together: a blank name, an empty path and copies that are not a
    // number, and no printer is added.
    EXPECT_FALSE(vm.acceptProfile());
    EXPECT_EQ(vm.profileForm()->nameError(), "اكتب اسم الطابعة");
    EXPECT_FALSE(vm.profileForm()->pathError().isEmpty());
    EXPECT_FALSE(vm.profileForm()->copiesError().isEmpty());
    EXPECT_TRUE(vm.routing().printers.empty());

    // A name no installed queue has is kept, marked.
    vm.profileForm()->setName("طابعة الصالة");
    // Leading and trailing spaces in the path are trimmed before it is stored.
    vm.profileForm()->setPath("  NO-SUCH-QUEUE-42 ");
    EXPECT_EQ(vm.profileForm()->pathMark(), "غير موجودة في طابعات الجهاز");
    // An Arabic-Indic digit is read as 2 copies.
    vm.profileForm()->setCopies("٢");
    ASSERT_TRUE(vm.acceptProfile());
    const auto hall = vm.routing().printers.front();
    EXPECT_TRUE(hall.id.startsWith("manual_"));
    EXPECT_EQ(hall.url, "NO-SUCH-QUEUE-42");
    EXPECT_EQ(hall.copies, 2);
    EXPECT_EQ(vm.printerRows()[0].toMap()["mark"], "غير موجودة في طابعات الجهاز");
    // The detail line combines the role label, the paper size (80mm unless changed) and the copy
    // count.
    EXPECT_EQ(vm.printerRows()[0].toMap()["detail"], "كاشير / فاتورة العميل | 80mm | 2 نسخة");

    // Typed in one and the same moment, two printers still have ids of their own.
    const QDateTime moment(QDate(2025, 5, 25), QTime(16, 30));
    // The clock is fixed so both profiles are created at the same instant; their ids must still
    // differ.
    AppEnvironment::overrideClock([moment] { return moment; });
    const QString bar = typePrinter("البار", "BAR-QUEUE");
    const QString pastry = typePrinter("المعجنات", "PASTRY-QUEUE");
    // An empty function removes the override and restores the real clock.
    AppEnvironment::overrideClock({});
    EXPECT_NE(bar, pastry);
    EXPECT_EQ(vm.routing().printers.size(), 3u);
    vm.removePrinter(pastry);
    EXPECT_EQ(vm.routing().printerById(bar)->role, "kitchen") << "later printers start as the kitchen's";
    // Selecting the hall printer a second time neither duplicates it nor moves it: the receipt ids
    // stay in first-chosen order.
    vm.setReceiptPrinter(hall.id, true);
    vm.setReceiptPrinter(bar, true);
    vm.setReceiptPrinter(hall.id, true);
    EXPECT_EQ(vm.routing().receiptPrinterIds, (QStringList{hall.id, bar}));
    EXPECT_EQ(vm.receiptNote(), "");
    const auto category = firstCategory();
    // Routes the first category and the next id to the bar printer; both routes disappear when the
    // bar is removed below.
    vm.setRoute(category, bar, true);
    vm.setRoute(category + 1, bar, true);
    EXPECT_EQ(vm.routesNote(), "");

    // Disabled: out of the choices, its ids kept.
    vm.setPrinterEnabled(bar, false);
    EXPECT_EQ(vm.receiptChoices().size(), 1);
    EXPECT_EQ(vm.routing().receiptPrinterIds, (QStringList{hall.id, bar}));
    vm.setPrinterEnabled(bar, true);

    // Edited in place, keeping its place in the list.
    vm.beginEditProfile(hall.id);
    EXPECT_EQ(vm.profileForm()->name(), "طابعة الصالة");
    vm.profileForm()->setPaperSize("A5");
    ASSERT_TRUE(vm.acceptProfile());
    EXPECT_EQ(vm.routing().printers.front().id, hall.id);
    EXPECT_EQ(vm.routing().printers.front().paperSize, "A5");

    // Removed: no trace of its id anywhere.
    vm.removePrinter(bar);
    EXPECT_FALSE(vm.routing().printerById(bar));
    EXPECT_EQ(vm.routing().receiptPrinterIds, QStringList{hall.id});
    EXPECT_TRUE(vm.routing().categoryPrinterRoutes.isEmpty());
    EXPECT_TRUE(messages.last().startsWith("success: حُذفت الطابعة «البار»"));
}

// The installed queues are offered for choosing; a test print reaches the
// chosen queue, and a printer that is not installed reports the failure.
TEST_F(PrintingSettingsTest, TheSystemsPrintersAndATestPrint) {
    // Needs the test print service running with its "PDF" and "KITCHEN" queues.
    ASSERT_TRUE(queuesInstalled()) << "the test print service is missing; scripts/cups-test-env start";
    SystemPrintOutput system;
    // A real system output, so the test print goes to an installed queue instead of
    // RecordingOutput.
    PrintingService real(system);
    vm.setPrinter(&real);
    vm.load();
    QStringList offered;
    for (const auto& p : vm.systemPrinters()) offered << p.toMap()["name"].toString();
    EXPECT_TRUE(offered.contains("PDF") && offered.contains("KITCHEN")) << offered.join(", ").toStdString();
    // Adding the same queue twice succeeds both times but leaves a single printer.
    ASSERT_TRUE(vm.addSystemPrinter("PDF"));
    ASSERT_TRUE(vm.addSystemPrinter("PDF"));
    ASSERT_EQ(vm.routing().printers.size(), 1u) << "the same queue twice is one printer";
    EXPECT_EQ(vm.routing().printers[0].url, "PDF");
    EXPECT_EQ(vm.printerRows()[0].toMap()["mark"], "");
    // A queue the system does not list is refused, and the failure is reported as an error
    // message.
    EXPECT_FALSE(vm.addSystemPrinter("GONE-QUEUE"));
    EXPECT_TRUE(messages.last().startsWith("error: تعذر فتح قائمة الطابعات"));

    // Takes a snapshot of the spool first, so the test page can be found as the one new file.
    const QStringList spooledBefore = test::spooledDocuments();
    vm.testPrint("PDF");
    // The test print runs in the background; up to 30 seconds are allowed for testing() to clear.
    ASSERT_TRUE(test::waitUntil([&] { return !vm.testing(); }, 30000));
    EXPECT_EQ(messages.last(), "success: أُرسلت صفحة الاختبار إلى «PDF»");
    QStringList fresh;
    // The spooled file may appear after the success message, so the test polls for up to 20
    // seconds for a file not in the snapshot.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            fresh.clear();
            for (const auto& f : test::spooledDocuments())
                if (!spooledBefore.contains(f)) fresh << f;
            return !fresh.isEmpty();
        },
        20000));
    const QString text = test::pdfText(fresh.front());
    for (const char* word : {"اختبار الطباعة", "صنف تجريبي", "TEST", "10.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();

    // A typed printer whose queue does not exist; its test print must fail and name the queue in
    // the error.
    const QString ghost = typePrinter("طابعة قديمة", "NO-SUCH-QUEUE-42");
    vm.testPrint(ghost);
    ASSERT_TRUE(test::waitUntil([&] { return !vm.testing(); }, 30000));
    EXPECT_TRUE(messages.last().startsWith("error: تعذر اختبار الطابعة: ")) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains("NO-SUCH-QUEUE-42"));
}

// With no receipt printer and the dialog off, a sale prints nothing, opens no
// dialog and gives no printing warning; the sales screen is told once per run.
TEST_F(PrintingSettingsTest, ASaleWithoutAReceiptPrinterSaysSoOncePerRun) {
    PrintProgress progress;
    CheckoutViewModel checkout;
    // A retail checkout with no receipt printer chosen; the printing settings are left as the
    // starter data set them.
    hookUp(checkout, progress, BusinessType::retail);
    QStringList warnings;
    QObject::connect(&checkout, &CheckoutViewModel::printWarning, [&](const QString& m) { warnings << m; });
    QSignalSpy notices(&progress, &PrintProgress::setupNoticeChanged);
    const auto bread = product("خبز", 500);
    // Two identical sales: the first must raise the setup notice, and the second must not raise it
    // again.
    for (int sale = 0; sale < 2; ++sale) {
        add(bread);
        checkout.start();
        checkout.pay();
        ASSERT_TRUE(test::waitUntil([&] { return !progress.busy() && cart.state().isEmpty(); })) << sale;
        // No dialog is asked for, because the system print fallback is off.
        ASSERT_TRUE(test::waitUntil([&] { return output.dialogs == 0 && !progress.busy(); }));
        if (sale == 0) {
            ASSERT_TRUE(test::waitUntil([&] { return !progress.setupNotice().isEmpty(); }));
            EXPECT_EQ(progress.setupNotice(), "لم يتم اختيار طابعة للفواتير — اضبطها من إعدادات الطباعة");
            // Dismissing clears the notice, which gives the second of the two change signals
            // counted below.
            progress.dismissSetupNotice();
        }
    }
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM invoices"), 2);
    EXPECT_EQ(progress.setupNotice(), "") << "the second sale says nothing again";
    // Exactly two signals: one when the notice is shown and one when it is dismissed, with none
    // from the second sale.
    EXPECT_EQ(notices.size(), 2);  // shown once, dismissed once
    EXPECT_EQ(output.dialogs, 0);
    EXPECT_EQ(output.count(), 0u);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// A table order held with kitchen printing on but no route for its lines says so.
TEST_F(PrintingSettingsTest, HoldingAnOrderNoKitchenPrinterTakesSaysSo) {
    PrintProgress progress;
    CartHoldViewModel holder;
    hookUp(holder, progress, BusinessType::restaurant);
    const auto table = t->ordersDao().insertTable(DiningTablesCompanion().set(&DiningTable::name, QString("طاولة 9")));
    // A dish from the restaurant starter data, looked up by its barcode.
    const auto dish = *t->productsDao().getByBarcode("RST400001");
    cart.addItem(CartItem::fromProduct(dish));
    cart.setTable(table, QString("طاولة 9"));
    // Holding a table order with kitchen printing on but no category routes sends nothing and
    // raises a setup notice.
    holder.hold();
    ASSERT_TRUE(test::waitUntil([&] { return !progress.setupNotice().isEmpty(); }));
    EXPECT_EQ(progress.setupNotice(),
              "لم يُرسل شيء للمطبخ: لا توجد طابعة مطبخ لفئات هذه الأصناف — اضبطها من إعدادات الطباعة");
    EXPECT_EQ(output.count(), 0u);
}

// The templates list follows every change at once; a removed template can be put back.
TEST_F(PrintingSettingsTest, TemplatesChangeAtOnceAndARemovalCanBeUndone) {
    PrintTemplatesModel list;
    list.setAuth(auth.get());
    QStringList outcomes;
    QObject::connect(&list, &PrintTemplatesModel::finished,
                     [&](bool ok, const QString& m) { outcomes << (ok ? "ok: " : "error: ") + m; });
    // The number of templates the starter data provides; later counts are measured against it.
    const int shipped = list.count();
    ASSERT_GT(shipped, 0);
    auto nameAt = [&](int row) { return list.data(list.index(row), PrintTemplatesModel::NameRole).toString(); };
    auto idAt = [&](int row) { return list.data(list.index(row), PrintTemplatesModel::TemplateIdRole).toLongLong(); };

    PrintTemplateFormViewModel form;
    form.setAuth(auth.get());
    // begin(0) opens the form for a new template.
    form.begin(0);
    EXPECT_EQ(form.title(), "قالب جديد");
    EXPECT_FALSE(form.save("  ", "A4"));
    EXPECT_EQ(form.nameError(), "اكتب اسم القالب");
    ASSERT_TRUE(form.save("فاتورة الفرع", "A4"));
    // The list updates through queued events, so they are processed before the count is checked.
    test::processEvents();
    ASSERT_EQ(list.count(), shipped + 1);
    EXPECT_EQ(nameAt(shipped), "فاتورة الفرع");

    form.begin(idAt(shipped));
    EXPECT_EQ(form.title(), "تعديل القالب");
    EXPECT_EQ(form.paperSize(), "A4");
    ASSERT_TRUE(form.save("فاتورة الفرع 2", "56mm"));
    test::processEvents();
    EXPECT_EQ(list.data(list.index(shipped), PrintTemplatesModel::PaperSizeRole), "56mm");

    // Marking one template as default clears the flag on every other row.
    ASSERT_TRUE(list.setDefault(idAt(shipped)));
    test::processEvents();
    for (int row = 0; row < list.count(); ++row)
        EXPECT_EQ(list.data(list.index(row), PrintTemplatesModel::IsDefaultRole).toBool(), row == shipped) << row;

    // After a removal, removedName holds the removed template's name until undoRemove restores the
    // template and clears it.
    ASSERT_TRUE(list.remove(idAt(shipped)));
    test::processEvents();
    EXPECT_EQ(list.count(), shipped);
    EXPECT_EQ(list.removedName(), "فاتورة الفرع 2");
    ASSERT_TRUE(list.undoRemove());
    test::processEvents();
    EXPECT_EQ(list.count(), shipped + 1);
    EXPECT_EQ(list.removedName(), "");
    // The restored template is still the default it was before it was removed.
    EXPECT_TRUE(list.data(list.index(shipped), PrintTemplatesModel::IsDefaultRole).toBool()) << "still the default";
    EXPECT_EQ(outcomes.last(), "ok: تم استرجاع القالب «فاتورة الفرع 2»");

    // Removes the first shipped template; restoreDefaults brings it back, so the count returns to
    // shipped plus the one added here.
    ASSERT_TRUE(list.remove(idAt(0)));
    ASSERT_TRUE(list.restoreDefaults());
    test::processEvents();
    EXPECT_EQ(list.count(), shipped + 1);
    EXPECT_EQ(outcomes.last(), "ok: تم استرجاع القوالب الافتراضية");

    // A cashier's attempt is refused and said.
    auth->logout();
    EXPECT_FALSE(list.setDefault(idAt(0)));
    EXPECT_TRUE(outcomes.last().startsWith("error: حدث خطأ: ")) << outcomes.last().toStdString();
}
