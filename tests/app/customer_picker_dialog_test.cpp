// The customer dialog in a real window, driven with the mouse and keyboard:
// it opens, a typed number lists the customer, and a tap puts it on the cart.
#include "core/customers/customers_dao.h"
#include "startup/app_bootstrap.h"
#include "support/quick_items.h"
#include "support/wait.h"
#include "window_test_main.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>

// Imports the app's QML module as a static plugin, so the import in kWindow resolves.
Q_IMPORT_QML_PLUGIN(TallyraPlugin)

using namespace ledgra;
using test::itemNamed;
using test::tap;

namespace {

// A mirrored 1000 by 760 window that holds the customer picker and the quick notes dialog under
// the object names the tests look up.
const char* kWindow = R"(
import QtQuick
import QtQuick.Controls
import Tallyra
ApplicationWindow {
    width: 1000
    height: 760
    visible: true
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    CustomerPickerDialog { objectName: "picker" }
    QuickNotesDialog { objectName: "notes" }
}
)";

// Items inside a Popup may not be found among its QObject children, so after a direct findChild
// the search continues through the popup's contentItem tree.
QQuickItem* itemNamed(QObject* popup, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    if (auto* found = popup->findChild<QQuickItem*>(wanted)) return found;
    return test::itemNamed(popup->property("contentItem").value<QQuickItem*>(), wanted);
}

// A window holding the dialogs, shown and ready for input.
class DialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.loadData(kWindow);
        // Exactly one root object means the inline document loaded.
        ASSERT_EQ(engine.rootObjects().size(), 1);
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_TRUE(window);
        // Waiting for exposure ensures the window can take the key clicks and taps that follow.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    QObject* dialog(const char* name) { return window->findChild<QObject*>(QString::fromLatin1(name)); }
    // Opens the customer dialog and types the digits into its search field.
    QObject* openPickerAndType(const QString& digits) {
        QObject* picker = dialog("picker");
        QMetaObject::invokeMethod(picker, "open");
        EXPECT_TRUE(test::waitUntil([&] { return picker->property("opened").toBool(); }));
        // Keys are sent only once the search field has focus; otherwise they would land elsewhere
        // in the window.
        EXPECT_TRUE(test::waitUntil([&] { return itemNamed(picker, "customerSearch")->hasActiveFocus(); }))
            << "the search field takes the keys";
        // Each character is sent as a Latin-1 key, which suits the ASCII digits these tests type.
        for (const QChar digit : digits) QTest::keyClick(window, digit.toLatin1());
        return picker;
    }
    // The first row of the results once the search has run.
    QQuickItem* firstResult(QObject* picker) {
        auto* results = itemNamed(picker, "customerResults");
        QQuickItem* row = nullptr;
        // Waits for exactly one visible result, then asks the view for the delegate at index 0,
        // repeating until it exists; on a timeout row stays null, so callers assert on it.
        test::waitUntil([&] {
            if (results->property("count").toInt() != 1 || !results->isVisible()) return false;
            QMetaObject::invokeMethod(results, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
            return row != nullptr;
        });
        return row;
    }

    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};

TEST_F(DialogWindowTest, ASearchListsTheCustomerAndATapPutsItOnTheCart) {
    auto* boot = AppBootstrap::instance();
    ASSERT_TRUE(boot->database());
    // Written through the same database that the bootstrap gives the window's models.
    const auto id = boot->database()->customersDao().saveCustomerProfile(
        QStringLiteral("هدى سامي"), {QStringLiteral("0100 222 3333")}, {QStringLiteral("شبرا")});

    // In the stored phone the digits 2223 run across a space, so the search has to match past it.
    QObject* picker = openPickerAndType(QStringLiteral("2223"));
    EXPECT_EQ(picker->property("title").toString(), QStringLiteral("اختيار العميل"));
    // The typed digits are also copied into phoneField.
    EXPECT_EQ(itemNamed(picker, "phoneField")->property("text").toString(), QStringLiteral("2223"));
    QQuickItem* row = firstResult(picker);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->property("name").toString(), QStringLiteral("هدى سامي"));
    tap(window, row);

    // With one phone and one address, the tap fills the cart straight away and no choice dialog
    // opens.
    const CartState& cart = boot->cart()->state();
    EXPECT_EQ(cart.customerId, id);
    EXPECT_EQ(cart.customerName, QStringLiteral("هدى سامي"));
    EXPECT_EQ(cart.customerPhone, QStringLiteral("0100 222 3333"));
    EXPECT_EQ(cart.deliveryAddress, QStringLiteral("شبرا"));
    EXPECT_TRUE(test::waitUntil([&] { return !picker->property("visible").toBool(); })) << "the dialog closes";
}

TEST_F(DialogWindowTest, TheChoiceDialogPutsTheTappedAddressOnTheCart) {
    auto* boot = AppBootstrap::instance();
    const auto id = boot->database()->customersDao().saveCustomerProfile(
        QStringLiteral("منى"), {QStringLiteral("0122 000 1111")},
        {QStringLiteral("مدينة نصر"), QStringLiteral("التجمع الخامس")});

    // This customer has two addresses, so the tap opens the contact choice dialog before the
    // picker closes.
    QObject* picker = openPickerAndType(QStringLiteral("0122"));
    QQuickItem* row = firstResult(picker);
    ASSERT_TRUE(row);
    tap(window, row);

    QObject* choice = dialog("contactChoiceDialog");
    ASSERT_TRUE(choice);
    ASSERT_TRUE(test::waitUntil([&] { return choice->property("opened").toBool(); }));
    QQuickItem* second = itemNamed(choice, "addressOption1");
    QQuickItem* first = itemNamed(choice, "addressOption0");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->property("checked").toBool()) << "the primary address is preselected";
    tap(window, second);
    EXPECT_TRUE(second->property("checked").toBool());
    EXPECT_FALSE(first->property("checked").toBool());
    // Phones and addresses are separate groups, so picking the second address leaves the only
    // phone checked.
    EXPECT_TRUE(itemNamed(choice, "phoneOption0")->property("checked").toBool()) << "groups do not exclude each other";
    tap(window, itemNamed(choice, "chooseButton"));

    const CartState& cart = boot->cart()->state();
    EXPECT_EQ(cart.customerId, id);
    EXPECT_EQ(cart.customerPhone, QStringLiteral("0122 000 1111"));
    EXPECT_EQ(cart.deliveryAddress, QStringLiteral("التجمع الخامس"));
    EXPECT_TRUE(test::waitUntil([&] { return !picker->property("visible").toBool(); }));
}

// The fields scroll; the save button and the other actions stay inside the
// window on a laptop and on a phone, and a save without a phone says why there.
TEST_F(DialogWindowTest, TheSaveButtonIsInReachOnALaptopAndOnAPhone) {
    // A laptop size, a phone size and a shorter phone; the picker is opened afresh at each size
    // after cancel closed it.
    for (const QSize size : {QSize(1280, 800), QSize(390, 844), QSize(360, 600)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window->resize(size);
        QObject* picker = dialog("picker");
        QMetaObject::invokeMethod(picker, "open");
        ASSERT_TRUE(test::waitUntil([&] { return picker->property("opened").toBool(); }));
        const QRectF inside(QPointF(0, 0), QSizeF(size));
        for (const char* name : {"saveCustomerButton", "walkInButton", "cancelCustomerButton"}) {
            QQuickItem* button = itemNamed(picker, name);
            ASSERT_TRUE(button) << name;
            // Repeats the check until the layout has settled at the new size.
            ASSERT_TRUE(test::waitUntil([&] {
                return inside.contains(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())));
            })) << name << " is outside the window";
        }
        // The phone field is empty, so saving is refused and an error shows while the picker stays
        // open.
        tap(window, itemNamed(picker, "saveCustomerButton"));
        QQuickItem* error = itemNamed(picker, "pickerError");
        ASSERT_TRUE(test::waitUntil([&] { return error->isVisible(); })) << "a save without a phone says why";
        // The footer grows on the next layout pass after the message appears.
        EXPECT_TRUE(test::waitUntil([&] {
            return inside.contains(error->mapRectToScene(QRectF(0, 0, error->width(), error->height())));
        })) << "the message stands inside the window";
        EXPECT_TRUE(picker->property("visible").toBool());
        tap(window, itemNamed(picker, "cancelCustomerButton"));
        ASSERT_TRUE(test::waitUntil([&] { return !picker->property("visible").toBool(); }));
    }
}

TEST_F(DialogWindowTest, NoteChipsFillTheNotesAndSavingPutsThemOnTheLine) {
    auto* boot = AppBootstrap::instance();
    CartItem tea;
    tea.productId = 1;
    tea.name = QStringLiteral("شاي");
    tea.unitPrice = 1500;
    boot->cart()->clearCart();
    // One line at index 0, which openFor targets below.
    boot->cart()->addItem(tea);

    QObject* notes = dialog("notes");
    ASSERT_TRUE(notes);
    QVariant opened;
    // openFor takes the cart line index and returns whether the dialog opened for it.
    QMetaObject::invokeMethod(notes, "openFor", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, 0));
    ASSERT_TRUE(opened.toBool());
    ASSERT_TRUE(test::waitUntil([&] { return notes->property("opened").toBool(); }));
    EXPECT_EQ(notes->property("title").toString(), QStringLiteral("ملاحظات شاي"));

    // The fifth ready-made note is "حار": tapped twice, written once.
    QQuickItem* chip = itemNamed(notes, "noteChip4");
    ASSERT_TRUE(chip);
    // The taps go to the chip's inner tap item, the part that reacts to them.
    QQuickItem* chipText = itemNamed(chip, QStringLiteral("noteChipTap"));
    ASSERT_TRUE(chipText);
    tap(window, chipText);
    tap(window, chipText);
    EXPECT_EQ(itemNamed(notes, "notesField")->property("text").toString(), QStringLiteral("حار"));

    tap(window, itemNamed(notes, "saveNotesButton"));
    EXPECT_EQ(boot->cart()->state().items.at(0).notes, QStringLiteral("حار"));
    EXPECT_TRUE(test::waitUntil([&] { return !notes->property("visible").toBool(); })) << "the dialog closes";
}

}  // namespace

int main(int argc, char** argv) {
    // Hands the run to the shared window-test entry point.
    return test::runWindowTests(argc, argv);
}
