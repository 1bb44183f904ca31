// The whole application on a documents folder, signed in and taken through
// screens one after another, then its memory as the kernel counts it:
//   tallyra_memory_probe <documents-dir> <pin> <path> [path ...]
// prints "peak_rss_kb=… rss_anon_kb=… rss_file_kb=…" and exits. Each screen is
// shown for kScreenMs, so its lists are read and drawn and the start-up's
// background work (the daily backup, the customer copy) runs meanwhile.
#include "core/platform/app_environment.h"
#include "startup/app_bootstrap.h"
#include "startup/app_fonts.h"

#include <QApplication>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(TallyraPlugin)

namespace {

constexpr int kScreenMs = 1500;

// "VmHWM", "RssAnon" … of /proc/self/status, in kB.
long statusKb(const QByteArray& status, const char* key) {
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(key)) return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: tallyra_memory_probe <documents-dir> <pin> <path> [path ...]\n");
        return 2;
    }
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    ledgra::loadAppFonts();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    ledgra::AppEnvironment::overrideDocumentsDir(QString::fromLocal8Bit(argv[1]));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Tallyra/qml/Main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window) return 1;
    window->resize(1280, 800);
    auto* boot = ledgra::AppBootstrap::instance();
    boot->start();
    if (!boot->auth() || !boot->router() || !boot->auth()->signIn(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    window->show();
    const auto status = [] {
        QFile file(QStringLiteral("/proc/self/status"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (int i = 3; i < argc; ++i) {
        const QByteArray path = argv[i];
        QTimer::singleShot(kScreenMs * (i - 3), [boot, path] { boot->router()->go(QString::fromLocal8Bit(path)); });
        // Where the memory goes, screen by screen, for whoever reads the log.
        QTimer::singleShot(kScreenMs * (i - 2) - 1, [status, path] {
            const QByteArray now = status();
            std::fprintf(stderr, "after %s: rss_kb=%ld peak_rss_kb=%ld\n", path.constData(), statusKb(now, "VmRSS"),
                         statusKb(now, "VmHWM"));
        });
    }
    QTimer::singleShot(kScreenMs * (argc - 3), [status] {
        const QByteArray now = status();
        std::printf("peak_rss_kb=%ld rss_anon_kb=%ld rss_file_kb=%ld\n", statusKb(now, "VmHWM"), statusKb(now, "RssAnon"),
                    statusKb(now, "RssFile"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
