/*
 * Runs the registered benchmarks through a reporter that keeps each run's median, prints the
 * verdict of every target whose figure it saw, and exits with 2 if any was missed.
 */
#include "bench_targets.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>

int main(int argc, char** argv) {
    // Receipt fonts need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ledgra::bench::MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int missed = ledgra::bench::printVerdicts(reporter.medians());
    benchmark::Shutdown();
    return missed == 0 ? 0 : 2;
}
