/*
 * Runs groups of timing and size rows and turns their outcome into the exit code. Global Group
 * objects fill a registry before wmain starts, and wmain then runs the chosen entries. A group's
 * function times its work with TimeInTurns and passes the results to Report or ReportSize, which
 * share PrintRow. One missed row sets a flag that makes the program answer 1, but the remaining
 * rows and groups still run.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/bench.h"
#include "harness/test_printer.h"
#include "harness/wine_gaps.h"

namespace bench {
namespace {

// The map is a local static, so it is built on first use. Groups in other source files register
// during static initialization, whose order across files is not fixed.
std::map<std::string, void (*)()>& Groups() {
    static std::map<std::string, void (*)()> groups;
    return groups;
}

}  // namespace

Group::Group(const char* name, void (*run)()) {
    Groups()[name] = run;
}

Pair TimeInTurns(const std::function<void()>& work, const std::function<void()>& base) {
    using Clock = std::chrono::steady_clock;
    constexpr size_t kLeastTurns = 11;
    const auto enough = Clock::now() + std::chrono::milliseconds(2000);
    std::vector<double> workTimes, baseTimes;
    const auto timed = [](const std::function<void()>& call) {
        const auto start = Clock::now();
        call();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    // Both conditions must be met before it stops: a pair taking 500 ms runs 11 turns in 5.5 s,
    // while a pair taking 1 ms goes on for about 2000 turns.
    while (workTimes.size() < kLeastTurns || Clock::now() < enough) {
        workTimes.push_back(timed(work));
        baseTimes.push_back(timed(base));
    }
    const auto median = [](std::vector<double>& times) {
        std::ranges::sort(times);
        // For 11 times this is index 5, the middle one; for an even count such as 12 it is index
        // 6, the upper of the two middle ones.
        return times[times.size() / 2];
    };
    return {median(workTimes), median(baseTimes)};
}

namespace {

bool missed = false;  ///< whether a row missed its target: the run then fails

void PrintRow(const std::string& what, double measured, double base, const char* unit, double ratio, double limit) {
    std::printf("| %-58s | %9.3f %s | %9.3f %s | %6.2f | %5.2f | %-6s |\n", what.c_str(), measured, unit, base, unit,
                ratio, limit, ratio <= limit ? "met" : "missed");
    missed = missed || ratio > limit;
    // Flushed row by row, so finished rows are already out if a later group crashes.
    std::fflush(stdout);
}

}  // namespace

void Report(const std::string& what, double measured, double base, double limit) {
    PrintRow(what, measured * 1000, base * 1000, "ms", measured / base, limit);
}

void ReportSize(const std::string& what, double measured, double base, double limit) {
    constexpr double kMegabyte = 1 << 20;
    PrintRow(what, measured / kMegabyte, base / kMegabyte, "MB", measured / base, limit);
}

}  // namespace bench

int wmain(int count, wchar_t** words) {
    harness::FillWineGaps();
    std::printf("| %-58s | %12s | %12s | %6s | %5s | %-6s |\n|---|--:|--:|--:|--:|---|\n", "what / against", "measured",
                "base", "ratio", "limit", "target");
    try {
        for (const auto& [name, run] : bench::Groups()) {
            if (count > 1 && harness::Utf8(words[1]) != name) continue;
            // Lives for one group only, and is destroyed before the next begins, even when run
            // throws.
            const harness::PrivateCommonData commonData;
            run();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kxbench: %s\n", error.what());
        return 1;
    }
    return bench::missed ? 1 : 0;
}
