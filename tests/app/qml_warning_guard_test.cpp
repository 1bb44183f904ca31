/*
 * Checks isQmlComplaint against a table of messages. The table covers engine faults with and
 * without a script location, the console and engine categories, and messages that must be left
 * alone: console.log and console.info, application categories, the platform plugin, and
 * uncategorised text with no sign of QML. Each row carries its own description, so a failing
 * expectation reports which kind of message was misjudged.
 */
#include "qml_warning_guard.h"

#include <gtest/gtest.h>

using ledgra::test::QmlWarningGuard;

// What the Qt Quick tests' guard takes for a complaint of the QML engine
// (and so fails the test that raised it), and what it leaves to the log.
TEST(QmlWarningGuard, TellsTheEnginesComplaintsFromOtherMessages) {
    struct Case {
        const char* what;
        QtMsgType type;
        const char* category;
        const char* message;
        bool complaint;
    };
    // The row where the application's own log quotes "PosScreen.qml:12" stays false. A named
    // category other than the QML ones is ruled out before the location pattern is tried.
    const Case cases[] = {
        {"a binding that threw", QtWarningMsg, "default",
         "qrc:/qt/qml/Tallyra/pos/PosScreen.qml:12:5: TypeError: Cannot read property 'width' of null", true},
        {"a value that could not be set", QtWarningMsg, "default",
         "file:///tmp/tst_x.qml:3:29: Unable to assign [undefined] to QColor", true},
        {"a name that is not defined", QtWarningMsg, "default",
         "qrc:/qt/qml/Tallyra/controls/AppDialog.qml:20: ReferenceError: dialog is not defined", true},
        {"a script file's fault", QtWarningMsg, "default", "qrc:/lib/helpers.js:7: TypeError: x is not a function", true},
        {"a binding loop without a place", QtWarningMsg, "default", "QML Item: Binding loop detected for property \"width\"",
         true},
        {"the deprecated Connections syntax", QtWarningMsg, "default",
         "QML Connections: Implicitly defined onFoo properties in Connections are deprecated.", true},
        {"a component that failed", QtWarningMsg, "default", "QQmlComponent: Component is not ready", true},
        {"console.warn", QtWarningMsg, "qml", "anything at all", true},
        {"console.error", QtCriticalMsg, "js", "anything at all", true},
        {"the engine's own category", QtWarningMsg, "qt.qml.typeresolution", "anything at all", true},
        {"Qt Quick's own category", QtWarningMsg, "qt.quick.controls", "anything at all", true},
        {"console.log", QtDebugMsg, "qml", "a note", false},
        {"console.info", QtInfoMsg, "qml", "a note", false},
        {"the application's own log", QtWarningMsg, "tallyra.printing", "\"فاتورة 1\" failed: no printer named PDF", false},
        {"the application's log quoting a file", QtWarningMsg, "tallyra.startup", "PosScreen.qml:12 TypeError", false},
        {"the platform plugin", QtWarningMsg, "qt.qpa.offscreen", "This plugin does not support propagateSizeHints()",
         false},
        {"the test runner naming its file", QtWarningMsg, "default",
         "Test '/work/tests/app/qml/tst_pos.qml' window not active after requestActivate().", false},
        {"an uncategorised warning of no QML", QtWarningMsg, "default", "QFont::setPointSizeF: Point size <= 0", false},
    };
    // Each message is converted from UTF-8 first, so the Arabic text in the printing row reaches
    // the function intact.
    for (const Case& c : cases)
        EXPECT_EQ(QmlWarningGuard::isQmlComplaint(c.type, c.category, QString::fromUtf8(c.message)), c.complaint) << c.what;
    // A null category goes down the default path. This message has no location, and it is caught
    // by the "QML " phrase.
    EXPECT_TRUE(QmlWarningGuard::isQmlComplaint(QtWarningMsg, nullptr, QStringLiteral("QML Image: Cannot open: qrc:/x.png")))
        << "no category counts as the default one";
}
