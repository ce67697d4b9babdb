// The main of every benchmark program: steadies malloc the way the game does, then runs the
// benchmarks given on the command line and prints the ratios the program declared.
#include <malloc.h>

#include <benchmark/benchmark.h>

#include "bench/support/BenchRatios.h"

int main(int argc, char** argv) {
    // Without this glibc hands freed memory back to the OS and Mesa faults it in again every
    // frame, which makes whole runs 1.5-2x slower at random.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Programs that compare their benchmarks print to the console, so that the ratios follow the
    // table; the others keep the reporter the command line chose.
    if (MakoBench::hasComparisons()) {
        MakoBench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
