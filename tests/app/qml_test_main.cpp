#include "core/platform/app_environment.h"
#include "qml_pos_fixture.h"
#include "startup/app_bootstrap.h"
#include "startup/app_fonts.h"

#include <QTemporaryDir>

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(TallyraPlugin)

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { ledgra::loadAppFonts(); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // Screens that need data get a fresh database with its first administrator.
        ledgra::AppEnvironment::overrideDocumentsDir(m_documents.path());
        ledgra::AppBootstrap::instance()->start();
        engine->rootContext()->setContextProperty(QStringLiteral("posFixture"), &m_posFixture);
    }

private:
    QTemporaryDir m_documents;
    ledgra::test::QmlPosFixture m_posFixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tallyra_qml, Setup)

#include "qml_test_main.moc"
