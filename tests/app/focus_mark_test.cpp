/*
 * Checks the focus_mark rules that decide whether a keyboard focus ring is drawn around a Qt Quick
 * item, where the ring sits and how round it is, and when Enter presses a button. Each test builds
 * its items from QML text through one shared engine, and only their geometry and properties are
 * read. The cases are tables run in a loop, and each failure prints the case's label. main picks
 * the offscreen platform when none is set and selects the Material style before any QML is built.
 */
#include "controls/focus_mark_tracker.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>

#include <memory>

using namespace ledgra;

namespace {

// Items made from QML, as the screens make them, never shown in a window.
class FocusMarkTest : public ::testing::Test {
protected:
    // Builds `qml` (imports added) and keeps it alive for the test.
    QQuickItem* build(const QString& qml) {
        QQmlComponent component(&m_engine);
        component.setData(("import QtQuick\nimport QtQuick.Controls\n" + qml).toUtf8(), QUrl());
        // create() returns null when the text fails to compile or instantiate. The error string is
        // then reported as a non-fatal failure and the caller gets null, which the callers'
        // ASSERT_NE checks catch.
        QObject* made = component.create();
        if (!made) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        // The created object has no parent, so m_made owns it and keeps it alive until the fixture
        // is destroyed. Items from one build can therefore still be used after later builds in the
        // same test.
        m_made.emplace_back(made);
        // qobject_cast gives null when the root is not a QQuickItem, but the object is still kept
        // in m_made.
        return qobject_cast<QQuickItem*>(made);
    }
    // Looks up an item by objectName. The root is checked first because findChild searches only
    // below it. The whole tree under the root is searched next, and a null root gives null.
    static QQuickItem* named(QQuickItem* root, const char* name) {
        if (root && root->objectName() == QLatin1String(name)) return root;
        return root ? root->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }

    // Declared before m_made, so it is destroyed after every object it created, because members
    // are destroyed in reverse order.
    QQmlEngine m_engine;
    std::vector<std::unique_ptr<QObject>> m_made;
};

// One row of the marks() table: a label for failure output, the QML of a single item, and whether
// a ring is expected.
struct MarkCase {
    const char* what;
    const char* qml;
    bool marked;
};

}  // namespace

// Each row sets only the property that decides its case and leaves the type's defaults for the
// rest. A null item is expected to give false.
TEST_F(FocusMarkTest, MarksControlsTheKeyboardReachedAndNothingElse) {
    const MarkCase cases[] = {
        {"button reached by Tab", "Button { focusReason: Qt.TabFocusReason }", true},
        {"button reached by Shift+Tab", "Button { focusReason: Qt.BacktabFocusReason }", true},
        {"button a screen gave the keyboard", "Button { focusReason: Qt.OtherFocusReason }", true},
        {"button focused by a shortcut", "ToolButton { focusReason: Qt.ShortcutFocusReason }", true},
        {"button clicked with the mouse", "Button { focusReason: Qt.MouseFocusReason }", false},
        {"button the keyboard cannot reach", "Button { focusPolicy: Qt.ClickFocus }", false},
        {"text field: its own outline", "TextField { focusReason: Qt.TabFocusReason }", false},
        {"text area: its own outline", "TextArea { focusReason: Qt.TabFocusReason }", false},
        {"bare text input", "TextInput { activeFocusOnTab: true }", false},
        {"item reached by Tab", "Rectangle { activeFocusOnTab: true }", true},
        {"item out of the Tab chain", "Item { focus: true }", false},
        {"focus scope", "FocusScope { activeFocusOnTab: true }", false},
        {"loader", "Loader { activeFocusOnTab: true }", false},
        {"pane", "Pane {}", false},
    };
    for (const MarkCase& c : cases) {
        QQuickItem* item = build(QString::fromUtf8(c.qml));
        // ASSERT ends the whole test at the first QML that fails to build, because later steps
        // would read a null item.
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(focus_mark::marks(item), c.marked) << c.what;
    }
    EXPECT_FALSE(focus_mark::marks(nullptr));
}

TEST_F(FocusMarkTest, NeverMarksTheWindowsContentNorAPopupsOwnItem) {
    QQuickItem* content = build("Rectangle { activeFocusOnTab: true }");
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(focus_mark::marks(content));
    // The same Rectangle is marked alone but not when it is also passed as the second argument,
    // the window's content in the test name's words. An item named there is therefore never
    // marked.
    EXPECT_FALSE(focus_mark::marks(content, content));

    std::unique_ptr<QObject> popup;
    {
        // Built here rather than through build() because a Dialog is a popup, not a QQuickItem, so
        // build() would return null. The unique_ptr owns it instead of m_made.
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick.Controls\nDialog { focus: true }", QUrl());
        popup.reset(component.create());
        ASSERT_NE(popup, nullptr) << component.errorString().toStdString();
    }
    // The popup exposes its content item as a property. That item's parent is the item the popup
    // draws in, which is the one under test.
    auto* popupContent = qvariant_cast<QQuickItem*>(popup->property("contentItem"));
    ASSERT_NE(popupContent, nullptr);
    QQuickItem* popupItem = popupContent->parentItem();
    ASSERT_NE(popupItem, nullptr);
    popupItem->setActiveFocusOnTab(true);  // even where something made it reachable
    EXPECT_FALSE(focus_mark::marks(popupItem));
}

// One row of the markRect() table. The QString member lets rows be built by inList().
struct RectCase {
    const char* what;
    QString inside;  // placed in the drawing item, a 400 x 300 "target"; the control is named "item"
    qreal outset;
    QRectF expected;  // empty: no mark
};

namespace {
// A 40 x 40 control at `y` in a list that clips at 20,20 200 x 100.
QString inList(int y) {
    // Worked example for inList(80): the control sits at 20+50, 20+80 = 70,100 in the target and
    // is 40 x 40. The list shows y from 20 to 120, so only the control's first 20 rows are seen.
    return QStringLiteral(
               "Item { x: 20; y: 20; width: 200; height: 100; clip: true\n"
               "  Item { objectName: 'item'; x: 50; y: %1; width: 40; height: 40 } }")
        .arg(y);
}
}  // namespace

TEST_F(FocusMarkTest, RingSitsAroundWhatIsSeenOfTheControl) {
    // Traces: the plain item at 10,20 grown by 5 gives 5,15,110,50. inList(80) grows 70,100,40,40
    // to 65,95,50,50, then cuts it at the list's bottom, 120, leaving height 25. inList(103)
    // starts at 123, below 120, so nothing is seen and no mark is made, even though the grown ring
    // would begin at 118. The edge item grows to -5,255,410,50 and is cut to the 400 x 300 target.
    const RectCase cases[] = {
        {"grown by the outset", "Item { objectName: 'item'; x: 10; y: 20; width: 100; height: 40 }", 5,
         QRectF(5, 15, 110, 50)},
        {"partly scrolled out of a clipping list: the seen part, the ring kept inside the list", inList(80), 5,
         QRectF(65, 95, 50, 25)},
        {"scrolled out of sight: no mark", inList(130), 5, QRectF()},
        {"just past the list's edge: no mark, though the ring would reach into the list", inList(103), 5, QRectF()},
        {"at the window's edge: the ring stays inside",
         "Item { objectName: 'item'; x: 0; y: 260; width: 400; height: 40 }", 5, QRectF(0, 255, 400, 45)},
        {"outside the window: no mark", "Item { objectName: 'item'; x: 410; y: 10; width: 40; height: 40 }", 5,
         QRectF()},
        {"a scaled parent scales the ring",
         "Item { width: 200; height: 200; scale: 2; transformOrigin: Item.TopLeft\n"
         "  Item { objectName: 'item'; x: 10; y: 10; width: 20; height: 10 } }",
         0, QRectF(20, 20, 40, 20)},
        {"a button's insets: around the background that shows",
         "Button { objectName: 'item'; x: 10; y: 10; width: 100; height: 60; topInset: 8; bottomInset: 8\n"
         "  leftInset: 0; rightInset: 0 }",
         0, QRectF(10, 18, 100, 44)},
        {"a button whose background does not show: around its bounds",
         "Button { objectName: 'item'; x: 10; y: 10; width: 100; height: 60\n"
         "  background: Rectangle { visible: false } }",
         0, QRectF(10, 10, 100, 60)},
    };
    for (const RectCase& c : cases) {
        // Every case sits in a 400 x 300 root that is also the drawing item, so the expected rects
        // are in the root's coordinates.
        QQuickItem* target = build("Item { width: 400; height: 300\n" + c.inside + " }");
        QQuickItem* item = named(target, "item");
        ASSERT_TRUE(target && item) << c.what;
        const QRectF rect = focus_mark::markRect(item, target, c.outset);
        // An empty expected rect stands for no mark, and any empty result then passes, not only
        // QRectF().
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(rect.isEmpty()) << c.what;
        } else {
            EXPECT_EQ(rect, c.expected) << c.what;
        }
    }
    // A null control gives an empty rect whatever the target.
    EXPECT_TRUE(focus_mark::markRect(nullptr, build("Item {}"), 3).isEmpty());

    // In the drawing item's own coordinates, wherever it sits.
    QQuickItem* root = build(
        "Item { width: 400; height: 300\n"
        "  Item { objectName: 'target'; x: 100; y: 50; width: 300; height: 250 }\n"
        "  Item { x: 150; y: 100; Item { objectName: 'item'; x: 10; y: 10; width: 40; height: 40 } } }");
    ASSERT_NE(root, nullptr);
    // The target's origin is 100,50 in the root. The control's parent is at 150,100, so the
    // control is at 160,110 in the root and at 60,60 in the target.
    EXPECT_EQ(focus_mark::markRect(named(root, "item"), named(root, "target"), 0), QRectF(60, 60, 40, 40));
}

TEST_F(FocusMarkTest, RingRoundsLikeTheControl) {
    QQuickItem* root = build(
        "Item { width: 400; height: 300\n"
        "  Button { objectName: 'rounded'; width: 100; height: 40; background: Rectangle { radius: 12 } }\n"
        "  Rectangle { objectName: 'card'; width: 100; height: 40; radius: 6 }\n"
        "  Item { objectName: 'square'; width: 100; height: 40 } }");
    ASSERT_NE(root, nullptr);
    // A ring of 110 x 50, the size of a 100 x 40 control grown by 5 on each side.
    const QRectF wide(0, 0, 110, 50);
    // The expected radii add the outset 5 to the control's own corner radius: 12+5 = 17 and 6+5 =
    // 11. The square item's 0+5 = 5 comes out as the last argument, 9. On a ring only 20 high, the
    // 17 is cut to 10, half the height.
    EXPECT_DOUBLE_EQ(focus_mark::markRadius(named(root, "rounded"), wide, 5, 9), 17);
    EXPECT_DOUBLE_EQ(focus_mark::markRadius(named(root, "card"), wide, 5, 9), 11);
    EXPECT_DOUBLE_EQ(focus_mark::markRadius(named(root, "square"), wide, 5, 9), 9);
    // Never more than a half circle at the ends of a short ring.
    EXPECT_DOUBLE_EQ(focus_mark::markRadius(named(root, "rounded"), QRectF(0, 0, 110, 20), 5, 9), 10);
}

// Enter presses a button as Space does, but only one the keyboard reached: a
// button clicked with the mouse lets a scanner's Enter go on to its screen.
TEST_F(FocusMarkTest, EnterPressesOnlyAButtonTheKeyboardReached) {
    // Two buttons that differ only in the reason they got focus.
    QQuickItem* tabbed = build("Button { focusReason: Qt.TabFocusReason }");
    QQuickItem* clicked = build("Button { focusReason: Qt.MouseFocusReason }");
    ASSERT_TRUE(tabbed && clicked);
    struct Case {
        const char* what;
        QQuickItem* control;
        int key;
        bool pressed;
    };
    const Case cases[] = {
        {"Return on a button Tab reached", tabbed, Qt::Key_Return, true},
        {"the keypad's Enter", tabbed, Qt::Key_Enter, true},
        {"another key goes on", tabbed, Qt::Key_Down, false},
        {"Space is the button's own", tabbed, Qt::Key_Space, false},
        {"Return on a button the mouse clicked goes on", clicked, Qt::Key_Return, false},
    };
    // One rules object serves every case, so each outcome must not depend on keys passed to it
    // before.
    FocusMarkRules rules;
    for (const Case& c : cases) {
        EXPECT_EQ(focus_mark::enterPresses(c.control, c.key), c.pressed) << c.what;
        // As a control's Keys.onPressed hands it over.
        QObject event;
        event.setProperty("key", c.key);
        // accepted starts at the opposite of the expected value, so the check below proves that
        // pressOnEnter writes it in both directions. It sets accepted when it presses the button
        // and clears it when the key should go on.
        event.setProperty("accepted", !c.pressed);
        // A new spy for each case, so the count covers this key only. SIGNAL() is the string-based
        // form, resolved at run time.
        QSignalSpy clicks(c.control, SIGNAL(clicked()));
        rules.pressOnEnter(c.control, &event);
        EXPECT_EQ(clicks.count(), c.pressed ? 1 : 0) << c.what;
        EXPECT_EQ(event.property("accepted").toBool(), c.pressed) << c.what;
    }
}

int main(int argc, char** argv) {
    // Items are made, never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The style has to be set before any QML that imports QtQuick.Controls is loaded, so it is set
    // here, ahead of every test.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
