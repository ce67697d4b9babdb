// Whole-process meters for the benchmarks: heap allocations made by any thread (the driver's
// rasterizer threads too) and the CPU time of every thread. Benchmark thread only.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace MakoBench {

// Heap allocations (malloc, calloc, realloc, the aligned forms and so operator new) made by the
// whole process since it started. False from allocationsCounted() in sanitizer builds, whose
// runtime owns malloc: the count then stays 0.
std::int64_t allocationCount();
bool allocationsCounted();

// The CPU time every thread of the process has used so far (the driver's rasterizers too), in
// seconds.
double processCpuSeconds();

// Samples the process at construction; report() adds to `state`, per iteration (per frame):
// "allocs_per_frame" (when counted) and "process_cpu_ms_per_frame", the CPU time of every thread
// of the process, which the machine's other load disturbs far less than the wall-clock time.
class ProcessMeter {
  public:
    ProcessMeter();
    void report(benchmark::State& state) const;

  private:
    std::int64_t allocations_;
    double cpuSeconds_;
};

// For counting instructions under valgrind, where timing means nothing: when the environment
// variable MAKO_BENCH_ITERATIONS holds a number, every benchmark passed through here runs exactly
// that many iterations, once. Returns `b`.
benchmark::internal::Benchmark* iterationsFromEnvironment(benchmark::internal::Benchmark* b);

}  // namespace MakoBench
