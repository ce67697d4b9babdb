// The heap allocations a benchmark program has made: every benchmark program replaces the global
// operator new with one that counts (AllocationCount.cpp). Any thread.
#pragma once

#include <cstdint>

namespace MakoBench {

// Allocations through operator new since the program started (the aligned forms are not counted).
std::int64_t allocationCount();

}  // namespace MakoBench
