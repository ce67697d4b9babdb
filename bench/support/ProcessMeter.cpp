// Counting every heap allocation of the process by standing in for glibc's malloc family, which
// the executable's own definitions override for every shared library (the GL driver included).
// The counter is the only state; the allocations themselves go to glibc's allocator.
#include "bench/support/ProcessMeter.h"

#include <sys/resource.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Sanitizer runtimes replace malloc themselves, so these builds leave out the overrides below and
// the count stays 0.
#define MAKO_BENCH_COUNTS_ALLOCATIONS 0
#else
#define MAKO_BENCH_COUNTS_ALLOCATIONS 1
#endif

namespace {

// Relaxed atomic adds suffice: any thread may allocate, and only the running total is read, with
// no other data ordered by it.
std::atomic<std::int64_t> allocations{0};

}  // namespace

#if MAKO_BENCH_COUNTS_ALLOCATIONS
// glibc's own entry points, which stay reachable under these names when malloc is replaced.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

// Each call counts one, whatever its size; free is not replaced, so the count only ever grows.
void* malloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
// Goes through memalign, so it is counted once there and not again here.
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    // The alignment must be a power of two no smaller than a pointer: on a 64-bit build 4 fails
    // the first test and 24 fails the second (24 & 23 is 16); *out is left untouched on any
    // failure.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* pointer = memalign(alignment, size);
    if (pointer == nullptr) {
        return ENOMEM;
    }
    *out = pointer;
    return 0;
}
}
#endif

namespace MakoBench {

// User plus system time of all threads; a timeval of 2 s and 500000 us gives 2.5 s.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::int64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

bool allocationsCounted() {
    return MAKO_BENCH_COUNTS_ALLOCATIONS != 0;
}

ProcessMeter::ProcessMeter() : allocations_(allocationCount()), cpuSeconds_(processCpuSeconds()) {}

// Reports differences from the constructor's samples; a benchmark with no iterations reports
// nothing, which also keeps the division below away from zero.
void ProcessMeter::report(benchmark::State& state) const {
    const auto frames = static_cast<double>(state.iterations());
    if (frames <= 0) {
        return;
    }
    if (allocationsCounted()) {
        // For example, 600 allocations over 100 iterations give 6 per frame.
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocationCount() - allocations_) / frames;
    }
    // For example, 0.5 s of CPU over 100 frames gives 5 ms per frame.
    state.counters["process_cpu_ms_per_frame"] = (processCpuSeconds() - cpuSeconds_) * 1e3 / frames;
}

benchmark::internal::Benchmark* iterationsFromEnvironment(benchmark::internal::Benchmark* b) {
    const char* text = std::getenv("MAKO_BENCH_ITERATIONS");
    // A missing or non-numeric value parses as 0 and a negative one also fails the test, leaving
    // the benchmark's own settings.
    const long iterations = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    if (iterations > 0) {
        b->Iterations(iterations)->Repetitions(1);
    }
    return b;
}

}  // namespace MakoBench
