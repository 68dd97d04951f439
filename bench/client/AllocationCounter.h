#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations made by this process so far (the client benchmarks replace operator new to count).
std::uint64_t AllocationCount();

}  // namespace bench
