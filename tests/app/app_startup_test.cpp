// Starts the real executable on an empty home folder, as a new user would.
#include "core/database/connection.h"
#include "core/database/schema.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The outcome of one run: the merged output, whether the stage marker appeared, and how the
// process ended.
struct StartupRun {
    QString output;
    bool reached = false;
    bool endedNormally = false;  // quit through its event loop, exit code 0
};

// Runs tallyra until it logs `stage` (or 30 s pass), then stops it.
StartupRun runUntilStage(const QString& home, const QString& stage) {
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME points at the temporary folder and the XDG variables are removed, so the documents and
    // config locations fall under it, where the tests look for Documents/tallyra.db.
    env.insert("HOME", home);
    // The offscreen platform lets the GUI start without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", home);
    env.remove("XDG_DOCUMENTS_DIR");
    env.remove("XDG_CONFIG_HOME");
    proc.setProcessEnvironment(env);
    // Merging the channels means the stage lines are found whether they go to stdout or stderr.
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QStringLiteral(TALLYRA_EXECUTABLE), {});
    StartupRun run;
    const QString marker = "stage: " + stage;
    QElapsedTimer timer;
    timer.start();
    // Polls in 200 ms steps for up to 30 s, and stops as soon as the marker is seen.
    while (timer.elapsed() < 30000 && !run.reached) {
        proc.waitForReadyRead(200);
        run.output += QString::fromUtf8(proc.readAll());
        run.reached = run.output.contains(marker);
        // If the process exits before logging the marker, reached stays false.
        if (proc.state() == QProcess::NotRunning) break;
    }
    // Asks the process to stop, waits 5 s, and only then kills it.
    proc.terminate();
    if (!proc.waitForFinished(5000)) proc.kill();
    proc.waitForFinished(5000);
    // Output written while shutting down, such as the database-closed line, is collected here.
    run.output += QString::fromUtf8(proc.readAll());
    // A killed process or a non-zero exit code leaves endedNormally false.
    run.endedNormally = proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
    return run;
}

QByteArray hashOf(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty array, so two missing files would compare equal.
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

}  // namespace

TEST(AppStartup, AFreshHomeGetsItsDatabaseAndReachesTheDeviceRoleGate) {
    QTemporaryDir home;
    // Documents does not exist yet, so the application has to create it.
    ASSERT_FALSE(QDir(home.filePath("Documents")).exists());
    const StartupRun run = runUntilStage(home.path(), "device-setup");
    ASSERT_TRUE(run.reached) << run.output.toStdString();

    const QString dbPath = home.filePath("Documents/tallyra.db");
    ASSERT_TRUE(QFile::exists(dbPath)) << run.output.toStdString();
    ledgra::db::Connection conn(dbPath);
    // A new database is stamped with the current schema version.
    EXPECT_EQ(ledgra::db::readUserVersion(conn), ledgra::db::kSchemaVersion);
    // Counts the application's tables, leaving out SQLite's own tables and any whose names start
    // with products_name_search.
    EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                            "AND name NOT LIKE 'products_name_search%'"),
              21);
    // The settings table was seeded, with one row for receipt_footer_text.
    EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM settings WHERE key = 'receipt_footer_text'"), 1);
}

TEST(AppStartup, AFileFromANewerReleaseShowsTheFailureScreenAndStaysUntouched) {
    QTemporaryDir home;
    QDir().mkpath(home.filePath("Documents"));
    const QString dbPath = home.filePath("Documents/tallyra.db");
    {
        ledgra::db::Connection conn(dbPath);
        ledgra::db::createSchemaAtVersion(conn, ledgra::db::kSchemaVersion);
        // Raising user_version one past the supported version makes the file look as if a newer
        // release wrote it.
        conn.exec(QStringLiteral("PRAGMA user_version = %1").arg(ledgra::db::kSchemaVersion + 1));
    }
    const QByteArray before = hashOf(dbPath);
    const StartupRun run = runUntilStage(home.path(), "startup-failed");
    ASSERT_TRUE(run.reached) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("newer than supported")) << run.output.toStdString();
    // An equal SHA-256 shows that the application did not change a single byte of the file.
    EXPECT_EQ(hashOf(dbPath), before);
}

TEST(AppStartup, ATerminatedRunClosesItsDatabaseCleanly) {
    QTemporaryDir home;
    const StartupRun run = runUntilStage(home.path(), "device-setup");
    ASSERT_TRUE(run.reached) << run.output.toStdString();
    // A terminate request must end with a normal exit and code 0, not a crash.
    EXPECT_TRUE(run.endedNormally) << run.output.toStdString();
    const QString dbPath = home.filePath("Documents/tallyra.db");
    EXPECT_TRUE(run.output.contains("database closed: \"" + dbPath + "\"")) << run.output.toStdString();
    // The last connection closed: everything is in the main file and the log is gone.
    EXPECT_FALSE(QFile::exists(dbPath + "-wal"));
    ledgra::db::Connection conn(dbPath);
    EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM settings WHERE key = 'receipt_footer_text'"), 1);
}
