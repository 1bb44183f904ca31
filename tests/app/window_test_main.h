#pragma once

#include "core/platform/app_environment.h"
#include "startup/app_bootstrap.h"
#include "startup/app_fonts.h"
#include "support/wait.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ledgra::test {

// The main of a test that drives screens in a real window as the application
// shows them: right to left, Material, the app's fonts, a fresh documents
// folder and the application's bootstrap, started and past its loading.
inline int runWindowTests(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadAppFonts();
    QTemporaryDir documents;
    AppEnvironment::overrideDocumentsDir(documents.path());
    // A shop set up as the primary serves its catalog: in tests, on loopback only.
    LocalSyncService::setDefaultBindAddress(QStringLiteral("127.0.0.1"));
    AppBootstrap::instance()->start();
    const bool started = waitUntil([] {
        const auto stage = AppBootstrap::instance()->stage();
        return stage != AppBootstrap::Stage::StartupLoading && stage != AppBootstrap::Stage::GatesLoading;
    });
    ::testing::InitGoogleTest(&argc, argv);
    const int result = started ? RUN_ALL_TESTS() : 1;
    AppBootstrap::shutdown();
    return result;
}

}  // namespace ledgra::test
