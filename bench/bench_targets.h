#pragma once

// Targets checked after a run: each figure is printed with its median, its
// target and whether it holds, so a run reads as a verdict.

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace ledgra::bench {

struct Target {
    enum class Kind { atMost, ratioAtMost, ratioAtLeast, watch, atMostMegabytes };
    Kind kind = Kind::watch;
    std::string label;
    std::string benchmark;  // run name without its settings, or "name:counter" for a counter in µs or MB
    std::string reference;  // ratio denominator
    double limit = 0;       // nanoseconds, the ratio, or megabytes

    static Target atMost(std::string label, std::string benchmark, double nanoseconds);
    static Target ratioAtMost(std::string label, std::string benchmark, std::string reference, double ratio);
    static Target ratioAtLeast(std::string label, std::string benchmark, std::string reference, double ratio);
    static Target watch(std::string label, std::string benchmark);
    // A "name:counter" whose counter ends in "_mb".
    static Target atMostMegabytes(std::string label, std::string benchmark, double megabytes);
};

void addTarget(Target target);

// Median wall and CPU time of one benchmark, nanoseconds. Targets judge the wall time.
struct Figure {
    double wall = 0;
    double cpu = 0;
};

// Console output as usual, plus the medians it saw, by run name.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    const std::map<std::string, Figure>& medians() const { return m_medians; }

private:
    std::map<std::string, Figure> m_medians;
};

// Prints the verdict table; returns the number of targets that failed.
int printVerdicts(const std::map<std::string, Figure>& medians);

}  // namespace ledgra::bench
