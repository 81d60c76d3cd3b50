// Replaces the global allocation functions of the test program with counting ones. Kept in a
// file of its own so the compiler never sees a new and a free in one function.

#include "tests/sdl/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

namespace nt::test {

std::size_t AllocationCount() {
    return allocations.load();
}

}  // namespace nt::test

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// The library's own nothrow forms would allocate with its new and be freed by the delete
// above (std::stable_sort's buffer, for one): they come from the same pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
