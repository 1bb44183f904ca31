// Backup and restore of the large shop's file, through the backup service's
// own calls, beside a plain copy of the same file: the daily backup every
// start-up makes, and the check and safety copy a restore makes before it
// swaps the file.
#include "bench_targets.h"
#include "core/backup/backup_service.h"
#include "core/database/app_database.h"
#include "large_shop.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

using namespace ledgra;

namespace {

// A documents folder of its own holding the shop as the application leaves
// it (opened once: indexes built, write-ahead log on).
struct BackupShop {
    QString folder;
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<BackupService> service;
    QDateTime clock = QDateTime::fromSecsSinceEpoch(1'900'000'000);

    BackupShop() {
        folder = QDir(bench::benchDataFolder()).filePath(QStringLiteral("backup-work"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString copy = bench::largeShopWorkingCopy(QStringLiteral("backup-work.db"));
        const QString path = QDir(folder).filePath(QStringLiteral("tallyra.db"));
        if (!QFile::rename(copy, path)) throw std::runtime_error("cannot move the large shop into place");
        db = std::make_unique<AppDatabase>(path);
        db->connection();
        service = std::make_unique<BackupService>(*db);
    }
    ~BackupShop() {
        service.reset();
        db.reset();
        QDir(folder).removeRecursively();
    }
    // Each backup gets a name of its own.
    QDateTime next() { return clock = clock.addSecs(60); }
};

BackupShop& shop() {
    static BackupShop s;
    return s;
}

void removeBackup(const QString& path) {
    QFile::remove(path);
    QDir(backup_files::picturesFolderFor(path)).removeRecursively();
}

// The reference: the live file read and written in 4 MB pieces, then fsync.
void BM_PlainCopyWithSync(benchmark::State& state) {
    const QString source = shop().db->path();
    const QString target = QDir(shop().folder).filePath(QStringLiteral("plain-copy.db"));
    for (auto _ : state) {
        QFile in(source), out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("cannot open the files");
            return;
        }
        while (!in.atEnd()) out.write(in.read(4 << 20));
        out.flush();
        ::fsync(out.handle());
        out.close();
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.counters["megabytes"] = static_cast<double>(QFileInfo(source).size()) / 1e6;
}
BENCHMARK(BM_PlainCopyWithSync)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The backup the daily check and the backup screen make.
void BM_BackupLargeShop(benchmark::State& state) {
    auto& s = shop();
    for (auto _ : state) {
        const BackupFile file = s.service->createBackupNow(s.next());
        state.PauseTiming();
        removeBackup(file.path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BackupLargeShop)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// What a restore does before the swap: the chosen backup copied and checked,
// the current data backed up.
void BM_RestoreCheckLargeShop(benchmark::State& state) {
    auto& s = shop();
    const QString candidate = s.service->createBackupNow(s.next()).path;
    for (auto _ : state) {
        const StagedRestore staged = s.service->prepareRestoreNow(candidate, s.next());
        state.PauseTiming();
        QFile::remove(staged.stagedPath);
        removeBackup(staged.safetyBackup);
        state.ResumeTiming();
    }
    removeBackup(candidate);
}
BENCHMARK(BM_RestoreCheckLargeShop)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

const bool kBackupTargets = [] {
    using bench::Target;
    bench::addTarget(Target::watch("plain copy of the file, with sync", "BM_PlainCopyWithSync"));
    bench::addTarget(
        Target::ratioAtMost("backup / plain copy", "BM_BackupLargeShop", "BM_PlainCopyWithSync", 3.0));
    bench::addTarget(Target::atMost("restore checked, current data kept", "BM_RestoreCheckLargeShop", 5e9));
    return true;
}();

}  // namespace
