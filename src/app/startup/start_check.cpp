#include "start_check.h"

#include "app_bootstrap.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <memory>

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
    auto taken = std::make_shared<bool>(false);
    auto check = [window, bootstrap, taken] {
        if (*taken || loading(bootstrap->stage())) return;
        *taken = true;
        // Let the screen of the new stage be laid out and drawn first.
        QTimer::singleShot(300, window, [window, bootstrap] {
            const QString stage = AppBootstrap::stageName(bootstrap->stage());
            if (hasContent(window->grabWindow()))
                finish(0, QStringLiteral("first screen: %1").arg(stage));
            else
                finish(1, QStringLiteral("first screen blank: %1").arg(stage));
        });
    };
    QObject::connect(bootstrap, &AppBootstrap::stageChanged, window, check);
    check();
    QTimer::singleShot(kLimitMs, window, [] { finish(1, QStringLiteral("no screen within the time limit")); });
}

}  // namespace ledgra
