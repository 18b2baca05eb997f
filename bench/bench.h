#pragma once

// Speed is shown as the ratio of two times taken in one run, so that the machine cancels out.

#include <functional>
#include <string>

namespace bench {

/// The median times of `work` and `base`, taken in turns, so that a machine that slows down or speeds up during
/// the run weighs on both alike.
struct Pair {
    double work, base;
};
Pair TimeInTurns(const std::function<void()>& work, const std::function<void()>& base);

/// Prints one row of the table: `measured / base`, and whether that is at most `limit`.
void Report(const std::string& what, double measured, double base, double limit);

/// Prints one row of sizes in bytes, shown in megabytes: `measured / base`, and whether that is at most `limit`.
void ReportSize(const std::string& what, double measured, double base, double limit);

/// A group of rows. Define one as a global: `const bench::Group kModel("model", MeasureModel);`.
struct Group {
    Group(const char* name, void (*run)());
};

}  // namespace bench
