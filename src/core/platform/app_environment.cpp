/*
 * Supplies the documents folder, the wall clock, a sleep-proof steady clock and the boot identity.
 * Each value can be replaced through the override setters. The overrides live in function-local
 * statics, and each getter checks its override before asking the system. resetOverrides clears all
 * of them at once.
 */
#include "app_environment.h"

#include "core/errors/app_error.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <chrono>
#if defined(Q_OS_LINUX)
#include <time.h>
#endif

namespace ledgra {

namespace {
// An empty string means no override is set.
QString& documentsOverride() {
    static QString dir;
    return dir;
}
std::function<QDateTime()>& clockOverride() {
    static std::function<QDateTime()> clock;
    return clock;
}
// The clock and the boot id are set together, so that readings from a test clock compare under
// their own boot id.
struct SteadyOverride {
    std::function<qint64()> clock;
    QString bootId;
};
SteadyOverride& steadyOverride() {
    static SteadyOverride steady;
    return steady;
}
}  // namespace

QString AppEnvironment::documentsPath() {
    const QString dir = documentsOverride();
    return dir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : dir;
}

// mkpath also succeeds when the folder already exists, so only a real creation failure throws.
QString AppEnvironment::documentsDir() {
    const QString dir = documentsPath();
    if (dir.isEmpty())
        throw AppError(QStringLiteral("تعذر تحديد مجلد المستندات"), QStringLiteral("no documents location"));
    if (!QDir().mkpath(dir))
        throw AppError(QStringLiteral("تعذر إنشاء مجلد المستندات: %1").arg(dir),
                       QStringLiteral("mkpath failed for %1").arg(dir));
    return dir;
}

// Can throw through documentsDir.
QString AppEnvironment::databasePath() {
    return QDir(documentsDir()).filePath(QStringLiteral("tallyra.db"));
}

namespace {
QString existingOrHome(const QString& dir) {
    return !dir.isEmpty() && QDir(dir).exists() ? dir : QDir::homePath();
}
}  // namespace

// With a documents override set, pictures are chosen there too rather than in the system pictures
// folder.
QString AppEnvironment::pictureChooserFolder() {
    if (!documentsOverride().isEmpty()) return existingOrHome(documentsOverride());
    return existingOrHome(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

QString AppEnvironment::fileChooserFolder() {
    return existingOrHome(documentsOverride().isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                              : documentsOverride());
}

QDateTime AppEnvironment::now() {
    // A set clock override replaces the system time entirely.
    if (auto& clock = clockOverride()) return clock();
    return QDateTime::currentDateTime();
}

qint64 AppEnvironment::steadyMs() {
    if (auto& steady = steadyOverride(); steady.clock) return steady.clock();
#if defined(Q_OS_LINUX)
    // CLOCK_MONOTONIC (QElapsedTimer, steady_clock) stops while the machine
    // sleeps; an idle shop computer left asleep has been idle all that time.
    timespec ts{};
    // Converts to milliseconds, for example 12 s and 345678901 ns give 12345.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
#endif
    // Used when CLOCK_BOOTTIME is not available or fails, and on systems other than Linux.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString AppEnvironment::bootId() {
    // The overridden boot id is used only while a steady clock override is set.
    if (auto& steady = steadyOverride(); steady.clock) return steady.bootId;
    // Read once and cached; a missing or unreadable file gives an empty id.
    static const QString id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
    }();
    return id;
}

void AppEnvironment::overrideSteadyClock(std::function<qint64()> clock, const QString& bootId) {
    steadyOverride() = {std::move(clock), bootId};
}

void AppEnvironment::overrideDocumentsDir(const QString& dir) {
    documentsOverride() = dir;
}
void AppEnvironment::overrideClock(std::function<QDateTime()> clock) {
    clockOverride() = std::move(clock);
}
void AppEnvironment::resetOverrides() {
    documentsOverride().clear();
    clockOverride() = nullptr;
    // Assigning {} clears the steady clock and its boot id together.
    steadyOverride() = {};
}

}  // namespace ledgra
