#include "startup/app_fonts.h"

#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(TallyraPlugin)

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { ledgra::loadAppFonts(); }
    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(tallyra_qml, Setup)

#include "qml_test_main.moc"
