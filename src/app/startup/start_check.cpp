#include "start_check.h"

#include "app_bootstrap.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace ledgra {

namespace {

constexpr int kLimitMs = 60000;

bool loading(AppBootstrap::Stage stage) {
    return stage == AppBootstrap::Stage::StartupLoading || stage == AppBootstrap::Stage::GatesLoading;
}

// A drawn screen has text and controls: more than one colour.
bool hasContent(const QImage& image) {
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return true;
    return false;
}

void finish(int code, const QString& line) {
    std::fprintf(code == 0 ? stdout : stderr, "%s\n", line.toUtf8().constData());
    std::fflush(nullptr);
    QCoreApplication::exit(code);
}

}  // namespace

void exitAfterFirstScreen(QQuickWindow* window, AppBootstrap* bootstrap) {
    // Past the loading stages, the window is looked at until its screen has
    // been drawn (a loaded machine may take a while), or the time runs out.
    auto* look = new QTimer(window);
    look->setInterval(200);
    QObject::connect(look, &QTimer::timeout, window, [window, bootstrap, look] {
        if (loading(bootstrap->stage()) || !hasContent(window->grabWindow())) return;
        look->stop();
        finish(0, QStringLiteral("first screen: %1").arg(AppBootstrap::stageName(bootstrap->stage())));
    });
    look->start();
    QTimer::singleShot(kLimitMs, look, [bootstrap, look] {
        if (!look->isActive()) return;
        look->stop();
        finish(1, loading(bootstrap->stage())
                      ? QStringLiteral("no screen within the time limit")
                      : QStringLiteral("first screen blank: %1").arg(AppBootstrap::stageName(bootstrap->stage())));
    });
}

}  // namespace ledgra
