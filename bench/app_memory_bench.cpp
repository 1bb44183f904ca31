// The application's memory on the large shop: the whole program (screens,
// fonts, rendering, the database's page cache, the start-up's daily backup and
// customer copy) started as a process of its own by tallyra_memory_probe,
// signed in and taken through the main screens; its peak resident size as the
// kernel counts it. The rendering stack counts: Mesa's software renderer on
// Xvfb adds about 90 MB to what the same run takes offscreen.
#include "bench_targets.h"
#include "core/database/connection.h"
#include "large_shop.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace ledgra;

namespace {

// A documents folder holding the shop, its first run done.
struct MemoryShop {
    QString folder;
    MemoryShop() {
        folder = QDir(bench::benchDataFolder()).filePath(QStringLiteral("memory-work"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("tallyra.db"));
        if (!QFile::rename(bench::largeShopWorkingCopy(QStringLiteral("memory-work.db")), path))
            throw std::runtime_error("cannot move the large shop into place");
        db::Connection(path).exec(QStringLiteral(
            "INSERT OR REPLACE INTO settings (key, value) VALUES ('device_setup_completed', 'true')"));
    }
    ~MemoryShop() { QDir(folder).removeRecursively(); }
    // Every run is the day's first start: it makes the daily backup.
    void removeBackups() const {
        QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("backup_*")}, QDir::Files | QDir::Dirs))
            name.endsWith(QStringLiteral(".db")) ? dir.remove(name) : QDir(dir.filePath(name)).removeRecursively();
    }
};

void BM_AppMemoryMainScreens(benchmark::State& state) {
    static MemoryShop shop;
    const QString probe = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tallyra_memory_probe"));
    const QStringList screens{"/pos", "/customers", "/sales", "/inventory", "/hold-invoices", "/cash-sessions", "/pos"};
    double peak = 0, anon = 0, file = 0;
    for (auto _ : state) {
        shop.removeBackups();
        // On an X server as on a desktop, whose rendering stack is part of the
        // figure; offscreen (without it) where none can be started.
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), xvfb.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
        run.setProcessEnvironment(env);
        const QStringList arguments = QStringList{shop.folder, QStringLiteral("7403")} + screens;
        if (xvfb.isEmpty())
            run.start(probe, arguments);
        else
            run.start(xvfb, QStringList{QStringLiteral("-a"), probe} + arguments);
        if (!run.waitForFinished(120'000) || run.exitCode() != 0) {
            state.SkipWithError("the probe did not finish");
            return;
        }
        const auto match = QRegularExpression(QStringLiteral("peak_rss_kb=(\\d+) rss_anon_kb=(\\d+) rss_file_kb=(\\d+)"))
                               .match(QString::fromUtf8(run.readAllStandardOutput()));
        if (!match.hasMatch()) {
            state.SkipWithError("the probe printed no figures");
            return;
        }
        peak = match.captured(1).toDouble() / 1024;
        anon = match.captured(2).toDouble() / 1024;
        file = match.captured(3).toDouble() / 1024;
    }
    state.counters["peak_rss_mb"] = peak;
    state.counters["rss_anon_mb"] = anon;  // at the end, heap and the like
    state.counters["rss_file_mb"] = file;  // at the end, libraries and fonts mapped
    state.SetLabel(QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty() ? "offscreen" : "Xvfb");
}
BENCHMARK(BM_AppMemoryMainScreens)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

const bool kMemoryTargets = [] {
    using bench::Target;
    bench::addTarget(Target::atMostMegabytes("memory, main screens, peak", "BM_AppMemoryMainScreens:peak_rss_mb", 250));
    return true;
}();

}  // namespace
