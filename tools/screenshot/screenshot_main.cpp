// Developer tool: renders one QML screen of the app in a real window at a given
// size and look, and saves it as PNG, to check layouts under xvfb-run.
//   tallyra_screenshot <qml-url> <width>x<height> <light|dark> <out.png> [prop=value ...]
//   tallyra_screenshot --app <documents-dir> <width>x<height> <light|dark> <out.png> [pin] [path] [call]
//   tallyra_screenshot --data <documents-dir> <pin> <qml-url> <width>x<height> <light|dark> <out.png> [prop=value ...]
// The second form starts the whole application on that documents folder,
// optionally signs in with the PIN, goes to the path and calls a function of
// a named item, written objectName:function:argument (for example
// "customersRoute:openDetails:1" opens a customer's details); several calls
// are separated by ";".
// The third form renders one screen like the first, on the database of that
// documents folder with the PIN's user signed in, for screens that read data
// and are not reached by a path (screens opened from other screens).
#include "core/platform/app_environment.h"
#include "startup/app_bootstrap.h"
#include "startup/app_fonts.h"
#include "theme/theme_mode_notifier.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TallyraPlugin)

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // "--app <dir>" takes two places before the common arguments.
    const bool appMode = argc > 2 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--app");
    const QString documentsDir = appMode ? QString::fromLocal8Bit(argv[2]) : QString();
    if (appMode) {
        argv += 1;
        argc -= 1;
    }
    // "--data <dir> <pin>" takes three places before the first form's arguments.
    const bool dataMode = argc > 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--data");
    const QString dataDir = dataMode ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString dataPin = dataMode ? QString::fromLocal8Bit(argv[3]) : QString();
    if (dataMode) {
        argv += 3;
        argc -= 3;
    }
    if (argc < 5) {
        qCritical("usage: tallyra_screenshot <qml-url> <W>x<H> <light|dark> <out.png> [prop=value ...]");
        return 2;
    }
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ledgra::loadAppFonts();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (QString::fromLocal8Bit(argv[3]) == QStringLiteral("dark")) ledgra::ThemeModeNotifier::instance()->toggle();
    const QStringList size = QString::fromLocal8Bit(argv[2]).split(u'x');
    const QString out = QString::fromLocal8Bit(argv[4]);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    if (appMode) {
        ledgra::AppEnvironment::overrideDocumentsDir(documentsDir);
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        engine.load(QUrl(QStringLiteral("qrc:/Tallyra/qml/Main.qml")));
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        if (!window) return 1;
        window->resize(size.value(0).toInt(), size.value(1).toInt());
        auto* boot = ledgra::AppBootstrap::instance();
        boot->start();
        if (argc > 5 && boot->auth()) boot->auth()->login(QString::fromLocal8Bit(argv[5]));
        if (argc > 6 && boot->router()) boot->router()->go(QString::fromLocal8Bit(argv[6]));
        window->show();
        if (argc > 7) {
            // Calls separated by ";" run one after another, 400 ms apart.
            const QStringList calls = QString::fromLocal8Bit(argv[7]).split(u';');
            for (int k = 0; k < calls.size(); ++k) {
                QTimer::singleShot(300 + 400 * k, [window, call = calls[k].split(u':')] {
                    QObject* target = window->findChild<QObject*>(call.value(0));
                    const QByteArray method = call.value(1).toUtf8();
                    // "name:method", "name:method:arg" or "name:method:arg:arg".
                    bool ok = false;
                    if (target && call.size() <= 2)
                        ok = QMetaObject::invokeMethod(target, method.constData());
                    else if (target && call.size() == 3)
                        ok = QMetaObject::invokeMethod(target, method.constData(),
                                                       Q_ARG(QVariant, QVariant(call.value(2))));
                    else if (target)
                        ok = QMetaObject::invokeMethod(target, method.constData(),
                                                       Q_ARG(QVariant, QVariant(call.value(2))),
                                                       Q_ARG(QVariant, QVariant(call.value(3))));
                    if (!ok) qCritical() << "cannot call" << call;
                });
            }
        }
        QTimer::singleShot(1500 + (argc > 7 ? 400 * QString::fromLocal8Bit(argv[7]).count(u';') : 0), [&] {
            const QImage image = window->grabWindow();
            if (image.isNull()) qCritical("grab failed");
            const bool ok = image.save(out);
            QCoreApplication::exit(ok ? 0 : 1);
        });
        return app.exec();
    }
    if (dataMode) {
        ledgra::AppEnvironment::overrideDocumentsDir(dataDir);
        auto* boot = ledgra::AppBootstrap::instance();
        boot->start();
        if (!boot->auth() || !boot->auth()->signIn(dataPin)) qCritical("sign-in with the given PIN failed");
    }
    QVariantMap props;
    for (int i = 5; i < argc; ++i) {
        const QString kv = QString::fromLocal8Bit(argv[i]);
        props.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    }
    // A window mirrored right to left and in the look like the application
    // window, so dialogs (which live in the window's overlay) inherit both too.
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import QtQuick.Controls.Material
        import Tallyra
        Window {
            id: root
            property url screen
            property var screenProps
            color: Theme.background
            Material.theme: Theme.dark ? Material.Dark : Material.Light
            Material.primary: Theme.primary
            Material.accent: Theme.primary
            Material.background: Theme.background
            Material.foreground: Theme.onSurface
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
            Loader { anchors.fill: parent; Component.onCompleted: setSource(root.screen, root.screenProps) }
        })",
                      QUrl(QStringLiteral("qrc:/screenshot.qml")));
    QObject* obj = component.createWithInitialProperties(
        {{QStringLiteral("screen"), QUrl(QString::fromLocal8Bit(argv[1]))}, {QStringLiteral("screenProps"), props}});
    auto* window = qobject_cast<QQuickWindow*>(obj);
    if (!window) {
        qCritical() << component.errorString();
        return 1;
    }
    window->resize(size.value(0).toInt(), size.value(1).toInt());
    window->show();
    QTimer::singleShot(1200, [&] {
        const bool ok = window->grabWindow().save(out);
        QCoreApplication::exit(ok ? 0 : 1);
    });
    return app.exec();
}
