// Replaces the global allocation functions of the test program with counting ones. Kept in a
// file of its own so the compiler never sees a new and a free in one function. Under
// ThreadSanitizer, whose runtime defines them itself, every heap allocation (malloc's too) is
// counted through the runtime's allocation hook instead.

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

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define NT_COUNT_THROUGH_SANITIZER_HOOK 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define NT_COUNT_THROUGH_SANITIZER_HOOK 1
#endif

#ifdef NT_COUNT_THROUGH_SANITIZER_HOOK
#include <sanitizer/allocator_interface.h>

namespace {
void CountAllocation(const volatile void*, std::size_t) {
    ++allocations;
}
void IgnoreFree(const volatile void*) {}
const int hooked = __sanitizer_install_malloc_and_free_hooks(&CountAllocation, &IgnoreFree);
}  // namespace
#else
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
#endif
