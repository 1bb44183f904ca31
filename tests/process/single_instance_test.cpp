/*
 * Starts the application as a separate process on temporary data folders and checks, through the
 * log each run writes in its folder, that one data folder has at most one running copy. The
 * app_process.h helpers start a process on a folder, wait for a given line in that folder's log,
 * and return the log text. The tests look for the two log lines defined below. A second start on a
 * taken folder must exit with code 0 after asking the first copy to show itself. A different
 * folder runs alongside, and a copy killed outright must not block the next start.
 */
#include "app_process.h"

#include "core/platform/single_instance.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <csignal>

namespace ledgra {
namespace {

// The tests wait for these lines and count them, so they must match the application's log text
// word for word or every wait below times out.
const QString kRunning = QStringLiteral("this is the running copy for its data folder");
const QString kAskedToShow = QStringLiteral("a second start on this data folder asked to show the window");

TEST(SingleInstance, OneFolderHasOneNameWhateverItsSpelling) {
    QTemporaryDir dir;
    // A trailing "/./" must not change the name, so the name is not built from the raw path
    // string.
    EXPECT_EQ(SingleInstance::serverNameFor(dir.path()), SingleInstance::serverNameFor(dir.path() + "/./"));
    QTemporaryDir other;
    EXPECT_NE(SingleInstance::serverNameFor(dir.path()), SingleInstance::serverNameFor(other.path()));
}

TEST(SingleInstance, ASecondStartOnTheSameFolderBringsTheFirstForwardAndLeaves) {
    QTemporaryDir home;
    QProcess first;
    ASSERT_TRUE(test::startApp(first, home.path()));
    // The second start only tests something once the first copy has taken the folder; on failure
    // the log shows how far the first copy got.
    ASSERT_TRUE(test::waitForLog(home.path(), kRunning)) << test::logOf(home.path()).toStdString();

    QProcess second;
    ASSERT_TRUE(test::startApp(second, home.path()));
    // The second copy has to end by itself within 60 seconds; it should not stay running beside
    // the first.
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(test::waitForLog(home.path(), kAskedToShow)) << test::logOf(home.path()).toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    // Only the first took the folder.
    EXPECT_EQ(test::logOf(home.path()).count(kRunning), 1);

    // Another folder is another shop: its start runs beside the first.
    QTemporaryDir otherHome;
    QProcess elsewhere;
    ASSERT_TRUE(test::startApp(elsewhere, otherHome.path()));
    EXPECT_TRUE(test::waitForLog(otherHome.path(), kRunning)) << test::logOf(otherHome.path()).toStdString();
    elsewhere.terminate();
    EXPECT_TRUE(elsewhere.waitForFinished(30000));

    first.terminate();
    EXPECT_TRUE(first.waitForFinished(30000));
}

TEST(SingleInstance, ACopyKilledOutrightDoesNotBlockTheNextStart) {
    QTemporaryDir home;
    QProcess first;
    ASSERT_TRUE(test::startApp(first, home.path()));
    ASSERT_TRUE(test::waitForLog(home.path(), kRunning));
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(30000));

    QProcess next;
    ASSERT_TRUE(test::startApp(next, home.path()));
    // The third argument asks for the line twice in the same log: once from the killed copy and
    // once from the new one.
    EXPECT_TRUE(test::waitForLog(home.path(), kRunning, 2)) << test::logOf(home.path()).toStdString();
    EXPECT_EQ(next.state(), QProcess::Running);
    next.terminate();
    EXPECT_TRUE(next.waitForFinished(30000));
}

TEST(StartCheck, AFreshHomeShowsTheFirstSetupScreen) {
    QTemporaryDir home;
    QProcess app;
    // With --check-start the process finishes on its own, and its output names the screen a fresh
    // home would open on.
    ASSERT_TRUE(test::startApp(app, home.path(), {QStringLiteral("--check-start")}));
    ASSERT_TRUE(app.waitForFinished(90000));
    const QString output = QString::fromUtf8(app.readAll());
    EXPECT_EQ(app.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("first screen: device-setup"))) << output.toStdString();
}

}  // namespace
}  // namespace ledgra
