/*
 * Keeps the targets that benchmark files register during static initialisation, stores from the
 * console reporter each run's wall and CPU time under its name without settings, plus "_us" and
 * "_mb" counters under "name:counter", and judges every target against those figures.
 * printVerdicts reads only what ReportRuns stored, so it is called after the benchmarks have run.
 */
#include "bench_targets.h"

#include <algorithm>
#include <cstdio>

namespace ledgra::bench {

namespace {

// A function-local static, so a target added from another file's static initialiser finds the
// vector built, whatever order the files initialise in.
std::vector<Target>& targets() {
    static std::vector<Target> all;
    return all;
}

// The unit is chosen by size: 2,500,000 ns prints "2.50 ms", 2,500 prints "2.5 µs", 250 prints
// "250 ns".
std::string duration(double ns) {
    char text[32];
    if (ns >= 1e6)
        std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
    else if (ns >= 1e3)
        std::snprintf(text, sizeof text, "%.1f µs", ns / 1e3);
    else
        std::snprintf(text, sizeof text, "%.0f ns", ns);
    return text;
}

// "BM_X/2/repeats:5/manual_time" -> "BM_X/2": the settings of a run are not part of its name.
std::string baseName(const std::string& name) {
    std::string out;
    std::size_t start = 0;
    // Looping while start <= size also takes the part after the last slash; a part holding a
    // colon, or either time flag, is dropped.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        const bool setting = part.find(':') != std::string::npos || part == "manual_time" || part == "real_time";
        if (!setting) out += (out.empty() ? "" : "/") + part;
        start = end + 1;
    }
    return out;
}

// printf pads by bytes; labels hold Arabic, so pad by characters.
std::string padded(const std::string& text, std::size_t width) {
    std::size_t chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    return text + std::string(chars < width ? width - chars : 0, ' ');
}

}  // namespace

Target Target::atMost(std::string label, std::string benchmark, double nanoseconds) {
    return {Kind::atMost, std::move(label), std::move(benchmark), {}, nanoseconds};
}
Target Target::ratioAtMost(std::string label, std::string benchmark, std::string reference, double ratio) {
    return {Kind::ratioAtMost, std::move(label), std::move(benchmark), std::move(reference), ratio};
}
Target Target::ratioAtLeast(std::string label, std::string benchmark, std::string reference, double ratio) {
    return {Kind::ratioAtLeast, std::move(label), std::move(benchmark), std::move(reference), ratio};
}
Target Target::watch(std::string label, std::string benchmark) {
    return {Kind::watch, std::move(label), std::move(benchmark), {}, 0};
}
Target Target::atMostMegabytes(std::string label, std::string benchmark, double megabytes) {
    return {Kind::atMostMegabytes, std::move(label), std::move(benchmark), {}, megabytes};
}

void addTarget(Target target) {
    targets().push_back(std::move(target));
}

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
        if (run.error_occurred) continue;
        // Repeated runs report a "_median" aggregate; single runs their own time.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
        // The multiplier is units per second, 1e3 for milliseconds, so toNs is 1e6 and a 2.5 ms
        // median is stored as 2.5e6 ns.
        const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const std::string name = baseName(run.run_name.str());
        // Non-aggregate runs are stored too, under the same key, so the entry reported last for a
        // name is the one kept.
        m_medians[name] = {run.GetAdjustedRealTime() * toNs, run.GetAdjustedCPUTime() * toNs};
        // Counters ending in "_us" are further timings of the same run, by "name:counter".
        // and those ending in "_mb" sizes in megabytes.
        for (const auto& [counter, value] : run.counters) {
            if (counter.size() <= 3) continue;
            const std::string suffix = counter.substr(counter.size() - 3);
            // Microseconds are stored as nanoseconds so atMost limits share one unit: 80,000 µs
            // becomes 8e7, under a 100e6 limit; megabytes go into wall as they are, with cpu 0, so
            // no cpu figure is printed.
            if (suffix == "_us") m_medians[name + ":" + counter] = {value.value * 1e3, 0};
            if (suffix == "_mb") m_medians[name + ":" + counter] = {value.value, 0};
        }
    }
}

int printVerdicts(const std::map<std::string, Figure>& medians) {
    int failed = 0;
    std::printf("\n%s %s %s  %s\n", padded("Figure (median wall time)", 34).c_str(), padded("measured", 34).c_str(),
                padded("target", 14).c_str(), "verdict");
    for (const auto& t : targets()) {
        const auto it = medians.find(t.benchmark);
        if (it == medians.end()) continue;  // filtered out of this run
        const double wall = it->second.wall;
        std::string measured = duration(wall);
        if (it->second.cpu > 0) measured += " (cpu " + duration(it->second.cpu) + ")";
        std::string target = "watched";
        bool ok = true;
        if (t.kind == Target::Kind::atMost) {
            target = "<= " + duration(t.limit);
            ok = wall <= t.limit;
        } else if (t.kind == Target::Kind::atMostMegabytes) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f MB", wall);
            measured = text;
            std::snprintf(text, sizeof text, "<= %.0f MB", t.limit);
            target = text;
            ok = wall <= t.limit;
        } else if (t.kind != Target::Kind::watch) {
            const auto ref = medians.find(t.reference);
            // Without the reference's figure no ratio can be formed, so the row is dropped and not
            // counted as missed.
            if (ref == medians.end()) continue;
            // For example 3.0 s over 1.2 s gives "2.50x", which a ratioAtMost limit of 3.0
            // accepts.
            const double ratio = wall / ref->second.wall;
            char text[64];
            std::snprintf(text, sizeof text, "%.2fx (%s / %s)", ratio, duration(wall).c_str(),
                          duration(ref->second.wall).c_str());
            measured = text;
            std::snprintf(text, sizeof text, "%s %.1fx", t.kind == Target::Kind::ratioAtMost ? "<=" : ">=", t.limit);
            target = text;
            ok = t.kind == Target::Kind::ratioAtMost ? ratio <= t.limit : ratio >= t.limit;
        }
        if (!ok) ++failed;
        std::printf("%s %s %s  %s\n", padded(t.label, 34).c_str(), padded(measured, 34).c_str(),
                    padded(target, 14).c_str(),
                    t.kind == Target::Kind::watch ? "-" : (ok ? "ok" : "MISSED"));
    }
    return failed;
}

}  // namespace ledgra::bench
