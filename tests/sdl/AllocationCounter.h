#pragma once
// Counting of the test program's C++ heap allocations (global operator new is replaced).

#include <cstddef>

namespace nt::test {

// Number of calls of operator new in this process so far.
std::size_t AllocationCount();

}  // namespace nt::test
