#pragma once

#include <QString>
#include <QtGlobal>

namespace ledgra::test {

// Makes every complaint of the QML engine a test failure: a binding that
// threw (TypeError, ReferenceError), a value that could not be assigned, a
// binding loop, deprecated syntax, a missing image... A screen that logs one
// and carries on is broken somewhere the test did not look.
//
// A warning raised while a test function runs fails that function through
// QtTest itself (QTest::failOnWarning), so a test that expects one says so
// with TestCase.ignoreWarning. One raised outside any test function (while a
// file loads or is torn down) is printed and counted; main() turns the count
// into a failing exit code.
class QmlWarningGuard {
public:
    // Puts the guard in front of the current message handler. Call once
    // QtTest's logging has started, so QtTest's own handler is behind it.
    static void install();
    static bool installed();
    // Warnings no test function could take.
    static int strayCount();
    // Whether a message comes from the QML engine or a script run by it.
    static bool isQmlComplaint(QtMsgType type, const char* category, const QString& message);
};

}  // namespace ledgra::test
