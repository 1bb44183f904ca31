/*
 * Routes every Qt log message through a filter that separates complaints from the QML engine from
 * all other output. install() puts guard in front of whichever handler was current and keeps that
 * handler in s_previous, so every message still reaches it. isQmlComplaint decides by message
 * type, category and text. A complaint raised on the application thread while a QtTest function
 * runs is handed to QtTest as a failure of that function. Any other complaint is counted in
 * s_stray and printed, for the runner to turn into a failing exit code.
 */
#include "qml_warning_guard.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <QtTest/qtestcase.h>

#include <atomic>
#include <cstdio>

namespace ledgra::test {

namespace {

// The handler that install() replaced. It also serves as the installed flag, so it stays null
// until install() runs, and every path through guard forwards to it.
QtMessageHandler s_previous = nullptr;
// Atomic because a message can be logged from any thread, and strays from other threads are
// counted as well.
std::atomic<int> s_stray{0};

// QTest::currentTestFunction is only asked on the application's thread. Before an application
// exists, every complaint counts as outside a test.
bool onTestThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

void guard(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!QmlWarningGuard::isQmlComplaint(type, context.category, message))
        return s_previous(type, context, message);
    // Inside a test function QtTest takes it: an expected warning (ignoreWarning)
    // passes, any other fails the function with the message as its reason.
    if (onTestThread() && QTest::currentTestFunction() != nullptr) {
        // failOnWarning registers this exact text. The forwarded copy then fails the function in
        // QtTest's handler, unless an ignoreWarning for the same text matched first.
        if (type == QtWarningMsg) {
            QTest::failOnWarning(message.toUtf8().constData());
            s_previous(type, context, message);
        } else {
            // A critical message is printed first, then fails the function directly at the source
            // location the message carries.
            s_previous(type, context, message);
            QTest::qFail(qUtf8Printable(QStringLiteral("QML error: ") + message), context.file, context.line);
        }
        return;
    }
    ++s_stray;
    s_previous(type, context, message);
    std::fprintf(stderr, "QML warning outside any test function (fails the run): %s\n", qUtf8Printable(message));
}

}  // namespace

void QmlWarningGuard::install() {
    // A second install would get guard itself back as the previous handler, so guard would call
    // itself and the real handler would be lost.
    if (installed()) return;
    s_previous = qInstallMessageHandler(guard);
}

bool QmlWarningGuard::installed() {
    return s_previous != nullptr;
}

int QmlWarningGuard::strayCount() {
    return s_stray.load();
}

bool QmlWarningGuard::isQmlComplaint(QtMsgType type, const char* category, const QString& message) {
    if (type != QtWarningMsg && type != QtCriticalMsg) return false;
    // A null category is sorted exactly like the default one, so uncategorised messages follow the
    // checks below.
    const QLatin1StringView name(category != nullptr ? category : "default");
    // console.warn/console.error and the engine's own categories.
    if (name == QLatin1StringView("qml") || name == QLatin1StringView("js") || name.startsWith(QLatin1StringView("qt.qml"))
        || name.startsWith(QLatin1StringView("qt.quick")))
        return true;
    // The application's and Qt's other categories (tallyra.*, qt.qpa.*) are not QML's.
    if (name != QLatin1StringView("default")) return false;
    // The engine reports most faults uncategorised, as "<url>.qml:<line>:<column>: <what>".
    static const QRegularExpression location(QStringLiteral(R"(\.(qml|js|mjs):\d+)"));
    // Matches a script location such as "PosScreen.qml:12". A file name with no line number after
    // it, as in the test runner's "tst_pos.qml' window" notice, does not match.
    if (location.match(message).hasMatch()) return true;
    // Phrases the engine uses in uncategorised messages that have no location, such as binding
    // loops and component errors. The test is a case-sensitive substring match, so "QML " needs
    // the capitals and the trailing space.
    static const QStringList tells{
        QStringLiteral("TypeError"),          QStringLiteral("ReferenceError"),
        QStringLiteral("RangeError"),         QStringLiteral("SyntaxError"),
        QStringLiteral("Binding loop"),       QStringLiteral("Unable to assign"),
        QStringLiteral("Cannot assign"),      QStringLiteral("Cannot read property"),
        QStringLiteral("is not a function"),  QStringLiteral("is not defined"),
        QStringLiteral("Implicitly defined"), QStringLiteral("QQmlComponent"),
        QStringLiteral("QQmlExpression"),     QStringLiteral("QML "),
    };
    for (const QString& tell : tells)
        if (message.contains(tell)) return true;
    return false;
}

}  // namespace ledgra::test
