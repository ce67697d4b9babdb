// The counting operator new of the benchmark programs. Any thread.
#include "bench/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::int64_t> allocations{0};
}  // namespace

// Every allocation of the program goes through here (the aligned forms are left as they are).
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace MakoBench {

std::int64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace MakoBench
