// The till as a cashier runs it: the whole application's window, driven only
// by a scanner's keystrokes and the keyboard. The PIN, the scans, the search,
// the quantities, the checkout and the dialogs never see the mouse, and no
// key typed is lost: not during the sign-in, not after a sale, not after a
// dialog closes.
#include "qml_pos_fixture.h"
#include "qml_warning_guard.h"
#include "support/wait.h"
#include "window_test_main.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(TallyraPlugin)

using namespace ledgra;

namespace {

QStringList g_complaints;

void recordComplaints(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (test::QmlWarningGuard::isQmlComplaint(type, context.category, message)) g_complaints << message;
    fprintf(stderr, "%s\n", qPrintable(message));
}

class TillKeyboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture = new test::QmlPosFixture;
        ASSERT_TRUE(fixture->setUpShop(QStringLiteral("grocery")));
        fixture->setSetting(QStringLiteral("tax_enabled"), QStringLiteral("false"));
        fixture->setSetting(QStringLiteral("auto_print_after_sale"), QStringLiteral("false"));
        fixture->addProduct(QStringLiteral("شاي العروسة teaqa"), QStringLiteral("6221001000011"), 1250, 50);
        fixture->addProduct(QStringLiteral("سكر الأسرة sugarqa"), QStringLiteral("6221001000028"), 2000, 50);
        fixture->addProduct(QStringLiteral("أرز الضحى riceqa"), QStringLiteral("6221001000035"), 3575, 50);
        fixture->addProduct(QStringLiteral("أرز بسمتي riceqb"), QStringLiteral("6221001000042"), 5000, 50);
        fixture->ensureOpenCashSession(1);  // the first administrator's drawer
    }
    static void TearDownTestSuite() {
        delete fixture;
        fixture = nullptr;
    }

    void SetUp() override {
        g_complaints.clear();
        AppBootstrap::instance()->cart()->clearCart();
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.load(QUrl(QStringLiteral("qrc:/Tallyra/qml/Main.qml")));
        ASSERT_EQ(engine.rootObjects().size(), 1);
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_TRUE(window);
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override {
        if (AppBootstrap::instance()->auth()->isAuthenticated()) AppBootstrap::instance()->auth()->logout();
        EXPECT_TRUE(g_complaints.isEmpty()) << g_complaints.join('\n').toStdString();
    }

    QString focusName() const {
        const QQuickItem* focus = window->activeFocusItem();
        return focus ? focus->objectName() : QString();
    }
    // The item holding the keyboard, or its nearest named ancestor.
    QString focusOwner() const {
        for (const QQuickItem* item = window->activeFocusItem(); item; item = item->parentItem())
            if (!item->objectName().isEmpty()) return item->objectName();
        return {};
    }
    void type(const QString& text) {
        for (const QChar c : text) {
            const char ascii = c.toLatin1();
            ASSERT_NE(ascii, 0) << "type ASCII only here";
            QTest::keyClick(window, ascii);
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(window, k, modifiers); }
    // A scanner: the code's digits, then Enter.
    void scan(const QString& code) {
        type(code);
        key(Qt::Key_Return);
    }
    QObject* named(const char* name) const {
        return window->findChild<QObject*>(QString::fromLatin1(name));
    }
    const CartState& cart() const { return AppBootstrap::instance()->cart()->state(); }
    QStringList lines() const {
        QStringList out;
        for (const auto& item : cart().items) out << item.name + QStringLiteral(" ×") + QString::number(item.qty);
        return out;
    }
    void signIn() {
        ASSERT_TRUE(test::waitUntil([&] { return named("pinDots") != nullptr; })) << "the PIN screen shows";
        type(QStringLiteral("7403"));
    }
    bool searchHoldsTheKeyboard() {
        return test::waitUntil([&] { return focusName() == QLatin1String("posSearch"); }, 5000);
    }

    static test::QmlPosFixture* fixture;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};

test::QmlPosFixture* TillKeyboardTest::fixture = nullptr;

const QString kTea = QStringLiteral("شاي العروسة teaqa");
const QString kSugar = QStringLiteral("سكر الأسرة sugarqa");
const QString kRice = QStringLiteral("أرز الضحى riceqa");
const QString kBasmati = QStringLiteral("أرز بسمتي riceqb");

// Scans typed right after the PIN, while the PIN is checked and the sales
// screen is built, all reach the cart; the field holds the keyboard after.
TEST_F(TillKeyboardTest, ScansTypedDuringTheSignInReachTheCart) {
    signIn();
    scan(QStringLiteral("6221001000011"));
    scan(QStringLiteral("6221001000028"));
    ASSERT_TRUE(test::waitUntil([&] { return cart().items.size() == 2; }))
        << "lines: " << lines().join(" | ").toStdString();
    EXPECT_EQ(lines(), (QStringList{kTea + " ×1", kSugar + " ×1"}));
    EXPECT_TRUE(searchHoldsTheKeyboard()) << "focus on " << focusOwner().toStdString();
    EXPECT_EQ(named("posSearch")->property("text").toString(), QString()) << "ready for the next scan";
}

// A day at the till by keys: scans, a name searched and chosen with the
// arrows, the quantity keys, a cash sale paid by keys, and the next
// customer's first scan landing in the field.
TEST_F(TillKeyboardTest, ACashSaleByKeysAndTheNextScanLandsInTheField) {
    signIn();
    ASSERT_TRUE(searchHoldsTheKeyboard()) << "the field takes the keyboard after the sign-in, focus on "
                                          << focusOwner().toStdString();
    scan(QStringLiteral("6221001000011"));
    scan(QStringLiteral("6221001000011"));
    ASSERT_TRUE(test::waitUntil([&] { return lines() == QStringList{kTea + " ×2"}; })) << lines().join(" | ").toStdString();

    // Two rices match "riceq": the arrows reach the second, Enter adds it.
    type(QStringLiteral("riceq"));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_EQ(cart().items.size(), 2u) << lines().join(" | ").toStdString();
    const QString chosen = cart().items[1].name;
    EXPECT_TRUE(chosen == kRice || chosen == kBasmati) << chosen.toStdString();
    EXPECT_EQ(named("posSearch")->property("text").toString(), QString());

    // + and − on the line just added, 3* sets it, PgUp selects the tea line.
    type(QStringLiteral("+"));
    EXPECT_EQ(cart().items[1].qty, 2);
    type(QStringLiteral("-"));
    EXPECT_EQ(cart().items[1].qty, 1);
    type(QStringLiteral("3*"));
    EXPECT_EQ(cart().items[1].qty, 3);
    key(Qt::Key_PageUp);
    key(Qt::Key_Delete);
    ASSERT_EQ(lines(), QStringList{chosen + " ×3"}) << "Delete removed the selected tea line";
    scan(QStringLiteral("6221001000028"));
    ASSERT_EQ(cart().items.size(), 2u);

    // F12 opens the checkout with the whole amount in the field; typing replaces it.
    const std::int64_t total = 3 * cart().items[0].unitPrice + 2000;
    key(Qt::Key_F12);
    QObject* checkout = named("checkoutDialog");
    ASSERT_TRUE(checkout);
    ASSERT_TRUE(test::waitUntil([&] { return checkout->property("opened").toBool(); }));
    ASSERT_TRUE(test::waitUntil([&] { return focusOwner() == QLatin1String("receivedField"); }))
        << "focus on " << focusOwner().toStdString();
    // Inside the checkout F8 chooses the split, not the screen's hold.
    QObject* payment = checkout->property("vm").value<QObject*>();
    key(Qt::Key_F8);
    EXPECT_EQ(payment->property("method").toString(), QStringLiteral("split"));
    EXPECT_EQ(cart().items.size(), 2u) << "nothing was held";
    key(Qt::Key_F5);
    EXPECT_EQ(payment->property("method").toString(), QStringLiteral("cash"));
    ASSERT_TRUE(test::waitUntil([&] { return focusOwner() == QLatin1String("receivedField"); }));
    const int before = fixture->invoiceCount();
    type(QStringLiteral("500"));
    key(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return fixture->invoiceCount() == before + 1; })) << "the sale is posted";
    EXPECT_EQ(fixture->lastInvoice(),
              QStringLiteral("cash %1 50000 %2").arg(total).arg(50000 - total));
    ASSERT_TRUE(test::waitUntil([&] { return !checkout->property("visible").toBool(); }));
    EXPECT_TRUE(cart().items.empty());

    // The next customer's first scan is not lost.
    EXPECT_TRUE(searchHoldsTheKeyboard()) << "focus on " << focusOwner().toStdString();
    scan(QStringLiteral("6221001000035"));
    EXPECT_EQ(lines(), QStringList{kRice + " ×1"});
}

// Every dialog the till opens gives the keyboard back to the field when it
// closes, and a scan right after lands there.
TEST_F(TillKeyboardTest, TheFieldTakesTheKeyboardBackAfterEveryDialog) {
    signIn();
    ASSERT_TRUE(searchHoldsTheKeyboard());
    scan(QStringLiteral("6221001000011"));
    ASSERT_EQ(cart().items.size(), 1u);

    struct Case {
        const char* name;
        std::function<void()> open;
        const char* dialog;
    };
    const std::vector<Case> cases{
        {"help by F1", [&] { key(Qt::Key_F1); }, "tillKeysHelp"},
        {"help by ?", [&] { type(QStringLiteral("?")); }, "tillKeysHelp"},
        {"customer by F4", [&] { key(Qt::Key_F4); }, "customerPickerDialog"},
        {"checkout by F12", [&] { key(Qt::Key_F12); }, "checkoutDialog"},
        {"checkout by Ctrl+Enter", [&] { key(Qt::Key_Return, Qt::ControlModifier); }, "checkoutDialog"},
        {"empty cart by F2", [&] { key(Qt::Key_F2); }, "clearCartDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        QObject* dialog = named(c.dialog);
        ASSERT_TRUE(dialog) << c.dialog;
        ASSERT_TRUE(test::waitUntil([&] { return dialog->property("opened").toBool(); })) << "it opens";
        key(Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return !dialog->property("visible").toBool(); })) << "Escape closes it";
        EXPECT_TRUE(searchHoldsTheKeyboard()) << "focus on " << focusOwner().toStdString();
    }
    EXPECT_EQ(cart().items.size(), 1u) << "Escape changed nothing";
    scan(QStringLiteral("6221001000011"));
    EXPECT_EQ(lines(), QStringList{kTea + " ×2"});
}

// Tab leaves the field for the category chips, with the focus ring round
// the one reached; Space chooses it; a scan then still lands in the field.
TEST_F(TillKeyboardTest, TabReachesTheCategoriesWithTheRingAndAScanStillLands) {
    signIn();
    ASSERT_TRUE(searchHoldsTheKeyboard());
    auto* ring = window->findChild<QQuickItem*>(QStringLiteral("focusRing"));
    ASSERT_TRUE(ring);
    EXPECT_FALSE(ring->isVisible()) << "no ring on a text field";
    key(Qt::Key_Tab);
    ASSERT_TRUE(test::waitUntil([&] { return focusName().startsWith(QLatin1String("categoryChip")); }))
        << "focus on " << focusOwner().toStdString();
    const QString chip = focusName();
    EXPECT_TRUE(test::waitUntil([&] { return ring->isVisible(); })) << "the ring shows where the keyboard is";
    key(Qt::Key_Tab);
    ASSERT_TRUE(test::waitUntil([&] { return focusName() != chip; }));
    const QString second = focusName();
    ASSERT_TRUE(second.startsWith(QLatin1String("categoryChip"))) << second.toStdString();
    key(Qt::Key_Space);
    auto* screen = window->findChild<QObject*>(QStringLiteral("posRoute"));
    const auto chosen = screen->property("viewModel").value<QObject*>()->property("categoryId").toLongLong();
    EXPECT_EQ(QStringLiteral("categoryChip%1").arg(chosen), second) << "Space chose the chip reached";

    scan(QStringLiteral("6221001000011"));
    EXPECT_EQ(lines(), QStringList{kTea + " ×1"}) << "the scan's digits went to the field";
    EXPECT_TRUE(searchHoldsTheKeyboard());
}

// F8 holds the sale; the screen is ready for the next customer at once.
TEST_F(TillKeyboardTest, F8HoldsTheSaleAndTheNextScanLandsInTheField) {
    auto& connection = AppBootstrap::instance()->database()->connection();
    const auto heldBefore = connection.queryInt("SELECT COUNT(*) FROM invoices WHERE status = 'pending'");
    signIn();
    ASSERT_TRUE(searchHoldsTheKeyboard());
    scan(QStringLiteral("6221001000028"));
    ASSERT_EQ(cart().items.size(), 1u);
    key(Qt::Key_F8);
    ASSERT_TRUE(test::waitUntil([&] { return cart().items.empty(); })) << "the sale is held";
    EXPECT_EQ(connection.queryInt("SELECT COUNT(*) FROM invoices WHERE status = 'pending'"), heldBefore + 1);
    EXPECT_TRUE(searchHoldsTheKeyboard()) << "focus on " << focusOwner().toStdString();
    scan(QStringLiteral("6221001000011"));
    EXPECT_EQ(lines(), QStringList{kTea + " ×1"});
}

// The same keys on a restaurant's till: scans, then paid by card with its
// reference, all from the keyboard.
class RestaurantTillKeyboardTest : public TillKeyboardTest {
protected:
    static void SetUpTestSuite() {
        TillKeyboardTest::SetUpTestSuite();
        ASSERT_TRUE(fixture->setUpShop(QStringLiteral("restaurant")));
    }
};

TEST_F(RestaurantTillKeyboardTest, ACardSaleByKeys) {
    signIn();
    ASSERT_TRUE(searchHoldsTheKeyboard()) << "focus on " << focusOwner().toStdString();
    scan(QStringLiteral("6221001000035"));
    scan(QStringLiteral("6221001000035"));
    ASSERT_EQ(lines(), QStringList{kRice + " ×2"});
    key(Qt::Key_Return, Qt::ControlModifier);
    QObject* checkout = named("checkoutDialog");
    ASSERT_TRUE(test::waitUntil([&] { return checkout->property("opened").toBool(); }));
    key(Qt::Key_F6);
    ASSERT_TRUE(test::waitUntil([&] { return focusOwner() == QLatin1String("cardReferenceField"); }))
        << "focus on " << focusOwner().toStdString();
    const int before = fixture->invoiceCount();
    type(QStringLiteral("778899"));
    key(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return fixture->invoiceCount() == before + 1; })) << "the sale is posted";
    EXPECT_EQ(fixture->lastInvoice(), QStringLiteral("card 7150 7150 0"));
    EXPECT_TRUE(searchHoldsTheKeyboard()) << "focus on " << focusOwner().toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(recordComplaints);
    return test::runWindowTests(argc, argv);
}
