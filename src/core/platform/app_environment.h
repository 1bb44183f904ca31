#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace ledgra {

// The one place the documents folder and the clock come from, so tests run in
// a temporary folder at a fixed time.
class AppEnvironment {
public:
    // The user's documents folder, created when missing (a fresh account may
    // have none). Throws AppError when it cannot be created.
    static QString documentsDir();
    // The same folder without creating it; empty when the system names none.
    static QString documentsPath();
    static QString databasePath();  // documentsDir()/tallyra.db
    static QDateTime now();
    // Milliseconds on a clock that only moves forward, whatever is done to
    // the wall clock, and keeps counting while the machine sleeps: for
    // durations (the auto-lock, the PIN lockout). Counted from the machine's
    // start, so every process of one boot reads the same clock.
    static qint64 steadyMs();
    // This boot of the machine ("" where the system does not say): two
    // steadyMs() readings compare only under the same boot.
    static QString bootId();
    // Where a file chooser opens: the pictures folder for pictures, the
    // documents folder for other files (where the exports are written), and
    // the home folder when that one is missing, never the working folder.
    static QString pictureChooserFolder();
    static QString fileChooserFolder();

    static void overrideDocumentsDir(const QString& dir);
    static void overrideClock(std::function<QDateTime()> clock);
    static void overrideSteadyClock(std::function<qint64()> clock, const QString& bootId = QStringLiteral("test-boot"));
    static void resetOverrides();
};

}  // namespace ledgra
