// The camera scanner as the cashier meets it: its rules through the view
// model, then the sales screen in a window, with a camera that plays image
// files and with no camera at all; each code ends up in the run's cart.
#include "barcode_images.h"
#include "barcode_scanner_view_model.h"
#include "camera_capture_view_model.h"
#include "core/catalog/products_dao.h"
#include "core/database/database_provider.h"
#include "image_file_camera_source.h"
#include "qml_accessibility_walk.h"
#include "qt_camera_source.h"
#include "startup/app_bootstrap.h"
#include "support/quick_items.h"
#include "support/wait.h"
#include "window_test_main.h"

#include "core/media/image_asset_service.h"

#include <QImageReader>
#include <QMediaDevices>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>

// Links in the statically built QML module so that the Tallyra import in the window below
// resolves.
Q_IMPORT_QML_PLUGIN(TallyraPlugin)

using namespace ledgra;
using test::itemNamed;
using test::tap;
using test::ImageFileCameraSource;
using ZXing::BarcodeFormat;

namespace {

// The pictures the test camera plays, written once as files.
struct Pictures {
    // The folder lives as long as the static Pictures object, so the files stay on disk for every
    // test in the run.
    QTemporaryDir dir;
    QString blank, ean13, qr;
    Pictures() {
        QImage empty(640, 480, QImage::Format_RGB32);
        empty.fill(QColor(200, 200, 200));
        blank = save(empty, "blank.png");
        // Turned 90 degrees, this code carries the barcode of the product the sales tests put in
        // the catalog, so reading it must add that product.
        ean13 = save(test::barcodeImage(BarcodeFormat::EAN13, QStringLiteral("6223000111222"), 380, 140, 90), "ean.png");
        // Turned 30 degrees and enlarged 1.4 times, so the scanner has to read a code that is
        // neither upright nor at its drawn size.
        qr = save(test::barcodeImage(BarcodeFormat::QRCode, QStringLiteral("QR-7788"), 240, 240, 30, 1.4), "qr.png");
    }
    // Returns the full path inside the temporary folder, which is the path the test camera loads
    // from.
    QString save(const QImage& image, const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        image.save(path);
        return path;
    }
};
// The object is built on first use, so the files are written once, and only when a test asks for
// them.
Pictures& pictures() {
    static Pictures p;
    return p;
}

// Every camera made from now on plays `files` (or is missing); the last one made is `made`.
ImageFileCameraSource* made = nullptr;
// The factory captures the list and flags by value because it runs later, whenever a view model or
// page makes its camera. The caller owns the returned source, and made keeps only a raw pointer to
// the newest one.
void useTestCamera(QStringList files, bool present = true, bool torch = false) {
    CameraSource::overrideForTests([files, present, torch] {
        auto source = std::make_unique<ImageFileCameraSource>(files, present, torch);
        made = source.get();
        return source;
    });
}

class ScannerViewModelTest : public ::testing::Test {
protected:
    // Clears the factory so a later test does not get this test's camera.
    void TearDown() override { CameraSource::overrideForTests({}); }
};

}  // namespace

// Two blank frames come before the code, so the read must succeed on a later frame. framesOffered
// above 2 shows the frames kept coming until the third.
TEST_F(ScannerViewModelTest, ReadsTheCodeOnceFromTheFramesThatHoldOne) {
    useTestCamera({pictures().blank, pictures().blank, pictures().qr});
    BarcodeScannerViewModel vm;
    QSignalSpy completed(&vm, &BarcodeScannerViewModel::completed);
    EXPECT_TRUE(vm.showsPreview());
    vm.start();
    ASSERT_TRUE(completed.wait(30'000));
    EXPECT_EQ(completed.at(0).at(0).toString(), QStringLiteral("QR-7788"));
    EXPECT_TRUE(vm.done());
    EXPECT_FALSE(vm.camera()->active()) << "the camera stops with the code";
    EXPECT_GT(made->framesOffered, 2);

    // Later detections change nothing: one code per page.
    vm.detected({QStringLiteral("999")});
    // Once the view model is done, neither a detection nor a typed code emits completed again.
    vm.finishManualEntry(QStringLiteral("888"));
    EXPECT_EQ(completed.size(), 1);
}

TEST_F(ScannerViewModelTest, BlankDetectionsAreIgnoredAndTheFirstOfTwoWins) {
    // With an empty file list the camera runs but never feeds frames, so only the direct detected
    // calls below drive the view model.
    useTestCamera({});
    BarcodeScannerViewModel vm;
    QSignalSpy completed(&vm, &BarcodeScannerViewModel::completed);
    vm.start();
    // Whitespace and null strings count as no code at all.
    vm.detected({QStringLiteral("  "), QString()});
    EXPECT_EQ(completed.size(), 0) << "all blank: scanning goes on";
    EXPECT_TRUE(vm.camera()->active());
    // The first entry that is not blank wins, in list order and trimmed; the following call is
    // ignored because the view model is already done.
    vm.detected({QStringLiteral(" "), QStringLiteral(" 111 "), QStringLiteral("222")});
    vm.detected({QStringLiteral("333")});
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed.at(0).at(0).toString(), QStringLiteral("111"));
}

TEST_F(ScannerViewModelTest, TheManualEntryStopsTheCameraAndACancelResumesIt) {
    useTestCamera({pictures().blank});
    BarcodeScannerViewModel vm;
    QSignalSpy completed(&vm, &BarcodeScannerViewModel::completed);
    vm.start();
    // Opening manual entry stops the camera, and detections are ignored while it is open.
    vm.openManualEntry();
    EXPECT_TRUE(vm.manualOpen());
    EXPECT_FALSE(vm.camera()->active());
    vm.detected({QStringLiteral("123")});
    EXPECT_EQ(completed.size(), 0) << "no detection counts while typing";

    // A null string and a whitespace string both cancel. Each cancel must call start on the camera
    // once more, as counted by starts, and the dialog is reopened for the next round.
    for (const QString& cancel : {QString(), QStringLiteral("   ")}) {
        const int starts = made->starts;
        vm.finishManualEntry(cancel);
        EXPECT_FALSE(vm.manualOpen());
        EXPECT_EQ(made->starts, starts + 1) << "empty counts as cancel: the camera runs again";
        EXPECT_TRUE(vm.camera()->active());
        vm.openManualEntry();
    }
    // Spaces around a typed code are trimmed before it completes.
    vm.finishManualEntry(QStringLiteral("  6223000111222 "));
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed.at(0).at(0).toString(), QStringLiteral("6223000111222"));
}

TEST_F(ScannerViewModelTest, TheTorchAnswersOnlyWhereTheCameraHasOne) {
    // The inner scope destroys the view model that has no torch before the factory is replaced and
    // a second view model is made.
    useTestCamera({pictures().blank}, true, false);
    {
        BarcodeScannerViewModel vm;
        vm.start();
        EXPECT_FALSE(vm.torchEnabled());
        EXPECT_EQ(vm.torchTip(), QStringLiteral("الفلاش غير متاح"));
    }
    useTestCamera({pictures().blank}, true, true);
    BarcodeScannerViewModel vm;
    // The view model reports the torch as disabled here because the test camera reports a torch
    // only while it is active.
    EXPECT_FALSE(vm.torchEnabled()) << "not before the camera runs";
    vm.start();
    EXPECT_TRUE(vm.torchEnabled());
    EXPECT_EQ(vm.torchTip(), QStringLiteral("تشغيل الفلاش"));
    vm.toggleTorch();
    EXPECT_EQ(vm.torchTip(), QStringLiteral("إغلاق الفلاش"));
}

TEST_F(ScannerViewModelTest, WithoutACameraThePageSaysSoAndTheManualEntryWorks) {
    // With present false, start leaves the camera inactive with the absent text, yet manual entry
    // still completes.
    useTestCamera({}, false);
    BarcodeScannerViewModel vm;
    QSignalSpy completed(&vm, &BarcodeScannerViewModel::completed);
    vm.start();
    EXPECT_FALSE(vm.showsPreview());
    EXPECT_EQ(vm.problemText(), QStringLiteral("لا توجد كاميرا على هذا الجهاز"));
    vm.openManualEntry();
    vm.finishManualEntry(QStringLiteral("42"));
    ASSERT_EQ(completed.size(), 1);
}

// This machine's own camera layer, where it has no camera (skipped where it has one).
TEST_F(ScannerViewModelTest, TheDevicesCameraLayerSaysWhenThereIsNoCamera) {
    // Runs only on a machine with no video inputs; otherwise the real device would start.
    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this machine has a camera";
    QtCameraSource camera;
    EXPECT_FALSE(camera.present());
    camera.start();
    EXPECT_FALSE(camera.active());
    EXPECT_EQ(camera.errorText(), CameraSource::absentText());
    // The spy is attached before capture, and its size is checked right after, so the failure has
    // to be emitted during the call.
    QSignalSpy failed(&camera, &CameraSource::captureFailed);
    camera.capture();
    EXPECT_EQ(failed.size(), 1) << "a picture without a camera fails, never waits";
}

// The product form's picture: taken, written as a file and stored by the
// picture store as a chosen file would be.
TEST_F(ScannerViewModelTest, ATakenPictureGoesThroughThePictureStore) {
    useTestCamera({pictures().qr});
    CameraCaptureViewModel vm;
    QSignalSpy taken(&vm, &CameraCaptureViewModel::pictureTaken);
    QSignalSpy failed(&vm, &CameraCaptureViewModel::failed);
    // Capture before start must fail at once and leave capturing false.
    vm.capture();
    ASSERT_EQ(failed.size(), 1) << "the camera is not running yet";
    EXPECT_FALSE(vm.capturing());
    vm.start();
    vm.capture();
    ASSERT_EQ(taken.size(), 1);
    // The picture comes as a file URL. Its size matching the source image shows the first frame
    // was written at full size.
    const QString file = taken.at(0).at(0).toUrl().toLocalFile();
    EXPECT_EQ(QImage(file).size(), QImage(pictures().qr).size());

    // The file is stored as a chosen file would be, but with camera as the source; the resulting
    // path under media/products must hold a readable image.
    const QString stored = ImageAssetService::storeCopy(QStringLiteral("products"), file, ImageAssetService::Source::camera);
    EXPECT_TRUE(stored.contains(QStringLiteral("/media/products/"))) << stored.toStdString();
    EXPECT_FALSE(QImageReader(stored).read().isNull());
}

namespace {

// A right-to-left window that holds only the sales screen from the Tallyra module.
const char* kSalesWindow = R"(
import QtQuick
import QtQuick.Controls
import Tallyra
ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    PosScreen { objectName: "pos"; anchors.fill: parent }
}
)";

void typeText(QQuickWindow* window, const QString& text) {
    // Each character goes through toLatin1 as one key click, so this suits only Latin-1 text such
    // as the digit codes typed here.
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The sales screen in a window, a product with a barcode in the catalog, an empty cart.
class SalesScreenScanTest : public ::testing::Test {
protected:
    // The application's bootstrap is shared across tests. The cart is cleared, and the product is
    // looked up before it is inserted, so the catalog keeps one row for this barcode.
    void SetUp() override {
        auto* boot = AppBootstrap::instance();
        ASSERT_TRUE(boot->database());
        boot->cart()->clearCart();
        ProductsDao& products = boot->database()->productsDao();
        const QString barcode = QStringLiteral("6223000111222");
        if (const auto known = products.getByBarcode(barcode)) {
            productId = known->id;
        } else {
            productId = products.insertProduct(ProductsCompanion()
                                                   .set(&Product::nameAr, QStringLiteral("أرز ممتاز"))
                                                   .set(&Product::barcode, std::optional<QString>(barcode))
                                                   .set(&Product::unitPrice, std::int64_t{2500})
                                                   .set(&Product::stockQty, std::int64_t{10})
                                                   .set(&Product::trackStock, true));
        }
        // Adds qrc:/ as an import path so the engine looks there for the Tallyra import.
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.loadData(kSalesWindow);
        ASSERT_EQ(engine.rootObjects().size(), 1);
        // The single root object must be the window, because the item lookups and key clicks below
        // go through it.
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_TRUE(window);
        // Waiting for the window to be exposed keeps taps and key clicks from reaching a window
        // that is not yet shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override { CameraSource::overrideForTests({}); }
    // The scanner page opened from the search field's scan button.
    QObject* openScanner() {
        // The scan button is searched for inside the search field, so an item with the same name
        // elsewhere is not picked.
        QQuickItem* search = itemNamed(window->contentItem(), QStringLiteral("posSearch"));
        QQuickItem* button = itemNamed(search, QStringLiteral("scanButton"));
        EXPECT_TRUE(button && button->isVisible()) << "the search field offers the camera";
        if (!button) return nullptr;
        tap(window, button);
        QObject* page = nullptr;
        // Any object with this name under the window counts, but only once its opened property is
        // true. The waitUntil result is not checked, so on a timeout the result may be null or not
        // yet opened.
        test::waitUntil([&] {
            page = window->findChild<QObject*>(QStringLiteral("barcodeScannerScreen"));
            return page && page->property("opened").toBool();
        });
        return page;
    }
    QQuickItem* inPage(QObject* page, const char* name) {
        // The search starts at the page's contentItem property, where its controls sit.
        QQuickItem* found = itemNamed(page->property("contentItem").value<QQuickItem*>(), QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    bool cartHoldsTheProduct() {
        const CartState& cart = AppBootstrap::instance()->cart()->state();
        // True only when the cart has exactly one line and that line is the fixture's product.
        return cart.items.size() == 1 && cart.items.front().productId == productId;
    }

    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    std::int64_t productId = 0;
};

}  // namespace

TEST_F(SalesScreenScanTest, ACodeTheCameraReadsLandsInTheCart) {
    // A blank frame plays first, so the page sees a frame without a code before the EAN-13
    // picture.
    useTestCamera({pictures().blank, pictures().ean13});
    // The code is read within a few frames: the page may be gone before it is looked at.
    const QPointer<QObject> page = openScanner();
    EXPECT_TRUE(test::waitUntil([&] { return cartHoldsTheProduct(); }, 30'000));
    // A QPointer becomes null when the page is destroyed, which is what this wait detects.
    EXPECT_TRUE(test::waitUntil([&] { return page.isNull(); })) << "the page closes and goes, with its camera";
}

TEST_F(SalesScreenScanTest, WithoutACameraATypedCodeLandsInTheCart) {
    // With no camera, the page must show its problem text, hide the framing overlay and still take
    // a typed code.
    useTestCamera({}, false);
    QObject* page = openScanner();
    ASSERT_TRUE(page);
    QQuickItem* problem = inPage(page, "scannerProblemText");
    QQuickItem* overlay = inPage(page, "scannerOverlay");
    ASSERT_TRUE(problem && overlay);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_FALSE(overlay->isVisible()) << "no frame over a picture that is not there";
    EXPECT_EQ(problem->property("text").toString(), QStringLiteral("لا توجد كاميرا على هذا الجهاز"));

    QQuickItem* manualButton = inPage(page, "manualEntryButton");
    ASSERT_TRUE(manualButton);
    tap(window, manualButton);
    QObject* dialog = page->findChild<QObject*>(QStringLiteral("manualBarcodeDialog"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->property("opened").toBool(); }));
    QQuickItem* field = itemNamed(dialog->property("contentItem").value<QQuickItem*>(), QStringLiteral("manualCodeField"));
    ASSERT_TRUE(field);
    // Focus on an item whose parent is the field means the key clicks go into the field.
    ASSERT_TRUE(test::waitUntil([&] { return window->activeFocusItem() && window->activeFocusItem()->parentItem() == field; }))
        << "the code field has the keyboard";
    typeText(window, QStringLiteral("6223000111222"));
    // Return submits the code: the cart gains the product and the scanner page is removed from the
    // window.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return cartHoldsTheProduct(); }));
    EXPECT_TRUE(test::waitUntil([&] { return !window->findChild<QObject*>(QStringLiteral("barcodeScannerScreen")); }));
}

TEST_F(SalesScreenScanTest, AnUnknownCodeIsToldAsATypedOneIs) {
    useTestCamera({}, false);
    QObject* page = openScanner();
    ASSERT_TRUE(page);
    // Opens manual entry through the page's own method instead of its button.
    QMetaObject::invokeMethod(page, "showManualEntry");
    QObject* dialog = page->findChild<QObject*>(QStringLiteral("manualBarcodeDialog"));
    ASSERT_TRUE(test::waitUntil([&] { return dialog->property("opened").toBool(); }));
    // No product in the catalog has this code, so the sales screen's message bar must say so and
    // the cart must stay empty.
    typeText(window, QStringLiteral("0000999"));
    QTest::keyClick(window, Qt::Key_Return);
    QQuickItem* bar = itemNamed(window->contentItem(), QStringLiteral("posMessageBar"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(test::waitUntil([&] { return bar->isVisible(); }));
    EXPECT_TRUE(bar->property("text").toString().startsWith(QStringLiteral("لا يوجد منتج بالرمز")));
    EXPECT_TRUE(AppBootstrap::instance()->cart()->state().items.empty());
}

// Every control of the page and of its manual entry has a name a screen
// reader reads, with the camera's buttons shown; closing gives no code.
TEST_F(SalesScreenScanTest, EveryControlIsNamedAndClosingGivesNothing) {
    useTestCamera({pictures().blank}, true, true);
    const QPointer<QObject> page = openScanner();
    ASSERT_TRUE(page);
    // The torch button becomes enabled only once the camera runs, so this wait makes sure the
    // camera's buttons are shown before the walk.
    ASSERT_TRUE(test::waitUntil([&] { return inPage(page, "scannerTorchButton")->isEnabled(); }));
    test::AccessibilityWalk walk;
    // unnamedControls lists the controls without an accessible name under the given item; an empty
    // list means every control is named.
    EXPECT_EQ(walk.unnamedControls(page->property("contentItem").value<QQuickItem*>(), QStringLiteral("scanner")),
              QStringList{});
    EXPECT_EQ(walk.accessibleName(inPage(page, "scannerTorchButton")), QStringLiteral("تشغيل الفلاش"));
    QMetaObject::invokeMethod(page, "showManualEntry");
    QObject* dialog = page->findChild<QObject*>(QStringLiteral("manualBarcodeDialog"));
    ASSERT_TRUE(test::waitUntil([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(walk.unnamedControls(dialog->property("contentItem").value<QQuickItem*>(), QStringLiteral("manual entry")),
              QStringList{});
    // Escape closes the dialog without a code, and the close button then removes the page itself.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return !dialog->property("visible").toBool(); }));
    tap(window, inPage(page, "scannerCloseButton"));
    EXPECT_TRUE(test::waitUntil([&] { return page.isNull(); }));
    EXPECT_TRUE(AppBootstrap::instance()->cart()->state().items.empty());
}

// These tests open windows, so main goes through runWindowTests instead of gtest's own main.
int main(int argc, char** argv) { return ledgra::test::runWindowTests(argc, argv); }
