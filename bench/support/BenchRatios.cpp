// The comparisons a benchmark program declares, and the reporter that prints them once every
// benchmark has run. Benchmark main thread only.
#include "bench/support/BenchRatios.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>

namespace MakoBench {
namespace {

// One declared comparison, held by the base names that baseName gives its sides.
struct Comparison {
    std::string subject;
    std::vector<std::string> others;
    // Speed: the fastest other's median over the subject's. Cost: the subject's over the floor's.
    bool speed = true;
};

// Built on first use, so compareSpeed and compareCost calls made by other files' static
// initializers before main find the list ready.
std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> list;
    return list;
}

// The name without the parts Google Benchmark adds for the run's settings ("/real_time",
// "/iterations:N", "/repeats:N"), so that a comparison finds its sides however they were run.
std::string baseName(const std::string& name) {
    // Splits on '/' and keeps every part but the run settings, e.g.
    // "Mako/10000/real_time/repeats:9" gives "Mako/10000".
    std::string base;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string part = name.substr(start, end - start);
        if (part != "real_time" && part.rfind("iterations:", 0) != 0 &&
            part.rfind("repeats:", 0) != 0) {
            base += (base.empty() ? "" : "/") + part;
        }
        start = end + 1;
    }
    return base;
}

// Takes a copy so that sorting leaves the reporter's lists alone; e.g. {3, 1, 2, 4} sorts to 1, 2,
// 3, 4 and gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

void compareSpeed(const std::string& subject, const std::vector<std::string>& rivals) {
    comparisons().push_back({subject, rivals, true});
}

void compareCost(const std::string& subject, const std::string& floor) {
    comparisons().push_back({subject, {floor}, false});
}

bool hasComparisons() {
    return !comparisons().empty();
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Only plain iteration runs count, not the mean, median and stddev aggregates, and errored
        // or skipped runs are left out; repetitions of one benchmark share one list.
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
            times_[baseName(run.benchmark_name())].push_back(run.GetAdjustedRealTime());
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    // A name with no kept run yields nullopt, so a filtered-out or failed side drops its
    // comparison.
    const auto medianOf = [this](const std::string& name) -> std::optional<double> {
        const auto it = times_.find(name);
        if (it == times_.end()) {
            return std::nullopt;
        }
        return median(it->second);
    };
    bool first = true;
    for (const Comparison& c : comparisons()) {
        const std::optional<double> subject = medianOf(c.subject);
        std::string best;
        double bestTime = std::numeric_limits<double>::infinity();
        for (const std::string& other : c.others) {
            const std::optional<double> t = medianOf(other);
            // The best other is the one with the lowest median time per iteration.
            if (t && *t < bestTime) {
                bestTime = *t;
                best = other;
            }
        }
        // Skipped when a side has no time, or when a zero subject time would be divided by.
        if (!subject || best.empty() || *subject <= 0) {
            continue;
        }
        if (first) {
            out << "\nRatios (medians of real time per iteration over " << times_[c.subject].size()
                << " repetition(s)):\n";
            first = false;
        }
        char line[256];
        // Speed is best over subject (SDL 12 ms, Mako 8 ms gives 1.500x as fast); cost is subject
        // over floor (Mako 8 ms, replay 6 ms gives 1.333x).
        if (c.speed) {
            std::snprintf(line, sizeof line, "  %-28s %.3fx as fast as %s\n", c.subject.c_str(),
                          bestTime / *subject, best.c_str());
        } else {
            std::snprintf(line, sizeof line, "  %-28s %.3fx the cost of %s\n", c.subject.c_str(),
                          *subject / bestTime, best.c_str());
        }
        out << line;
    }
}

}  // namespace MakoBench
