#include "core/platform/app_environment.h"
#include "qml_accessibility_walk.h"
#include "qml_pos_fixture.h"
#include "qml_warning_guard.h"
#include "startup/app_bootstrap.h"
#include "startup/app_fonts.h"

#include <QTemporaryDir>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(TallyraPlugin)

using ledgra::test::QmlWarningGuard;

// Qt Quick Test makes a new QML engine for every tst_*.qml file and calls
// qmlEngineAvailable before loading it: every file starts there on a shop of
// its own (a new documents folder and database, never set up), whatever ran
// before it and in whatever order.
class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { ledgra::loadAppFonts(); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        guardQmlWarnings(engine);
        openNewShop();
        engine->rootContext()->setContextProperty(QStringLiteral("posFixture"), m_posFixture.get());
        engine->rootContext()->setContextProperty(QStringLiteral("accessibility"), &m_accessibility);
    }
    void cleanupTestCase() {
        m_posFixture.reset();
        ledgra::AppBootstrap::shutdown();
    }

private:
    // QtTest installs its message handler when its log starts, which it does
    // with the first TestCase that runs. The log is started here instead, so
    // the guard sits in front of QtTest's handler from the first file on.
    static void guardQmlWarnings(QQmlEngine* engine) {
        if (QmlWarningGuard::installed()) return;
        QQmlComponent logStart(engine);
        logStart.setData("import QtTest\nTestResult {}\n", QUrl());
        const std::unique_ptr<QObject> result(logStart.create());
        if (!result || !QMetaObject::invokeMethod(result.get(), "startLogging"))
            qFatal("cannot start the test log: %s", qPrintable(logStart.errorString()));
        QmlWarningGuard::install();
    }
    void openNewShop() {
        // The last file's QML objects go before the database they read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_posFixture.reset();
        ledgra::AppBootstrap::shutdown();  // closes the last file's database cleanly
        m_documents = std::make_unique<QTemporaryDir>();
        if (!m_documents->isValid()) qFatal("no temporary documents folder: %s", qPrintable(m_documents->errorString()));
        ledgra::AppEnvironment::overrideDocumentsDir(m_documents->path());
        ledgra::AppBootstrap::instance()->start();
        m_posFixture = std::make_unique<ledgra::test::QmlPosFixture>();
    }

    std::unique_ptr<QTemporaryDir> m_documents;
    std::unique_ptr<ledgra::test::QmlPosFixture> m_posFixture;
    ledgra::test::AccessibilityWalk m_accessibility;
};

// QUICK_TEST_MAIN_WITH_SETUP, plus the QML warnings no test function took.
int main(int argc, char** argv) {
    QTEST_SET_MAIN_SOURCE_PATH
    // A shop set up as the primary serves its catalog: in tests, on loopback only.
    ledgra::LocalSyncService::setDefaultBindAddress(QStringLiteral("127.0.0.1"));
    Setup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "tallyra_qml", QUICK_TEST_SOURCE_DIR, &setup);
    if (failures == 0 && QmlWarningGuard::strayCount() > 0) {
        std::fprintf(stderr, "FAIL: %d QML warning(s) outside any test function, printed above\n",
                     QmlWarningGuard::strayCount());
        return 1;
    }
    return failures;
}

#include "qml_test_main.moc"
