// Ratios between the benchmarks of one run, printed after the results: how many times as fast one
// benchmark ran as the fastest of its rivals, or how many times a floor it cost. Each side is the
// median, over the run's repetitions, of the real time per iteration. Benchmark main thread only.
//
//   MakoBench::compareSpeed("Mako/10000", {"SdlRenderer_opengl/10000", ...});
//   MakoBench::compareCost("Mako/10000", "RawReplay/10000");
//
// Run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true so that the
// repetitions of every side alternate in time and share the machine's load.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace MakoBench {

// Names are benchmark names without the "/real_time" suffix, e.g. "Mako/10000".
void compareSpeed(const std::string& subject, const std::vector<std::string>& rivals);
void compareCost(const std::string& subject, const std::string& floor);

// Whether the program declared any comparison.
bool hasComparisons();

// The console reporter, followed at the end of the run by one line per comparison whose sides
// all ran.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    // Real time per iteration of every repetition, by benchmark name.
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace MakoBench
