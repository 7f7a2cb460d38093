/*
 * Replaces the program's global new and delete with versions built on malloc and free that count
 * each request. The new operators go through two helpers, one for plain and one for over-aligned
 * memory, which add to a single counter shared by all threads. A benchmark learns what a stretch
 * of code allocated from the difference between two readings of that counter. Direct calls to
 * malloc are not counted.
 */
#include "bench/common/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so it is ready for allocations made by other files' static constructors.
std::atomic<long long> g_allocations{0};

// Asks for at least one byte, because malloc(0) may return null and the throwing operators would
// take that for a failure.
void* Allocate(std::size_t n) noexcept {
    // Relaxed order is enough: only the number matters, and no other data is published through it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}

// The size is rounded up: 100 bytes at an alignment of 64 become 128, and a request for 0 bytes
// becomes 64.
void* AllocateAligned(std::size_t n, std::align_val_t alignment) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole number of alignments.
    const std::size_t size = n == 0 ? align : (n + align - 1) / align * align;
    return std::aligned_alloc(align, size);
}

}  // namespace

namespace bench {

// A running total that releases do not lower, so it tells how many requests were made, not how
// many blocks are live.
long long AllocationCounter::Total() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

// Every form is replaced, so that nothing reaches a library's own allocator
// (a sanitizer's, say) uncounted, and every release pairs with these.
void* operator new(std::size_t n) {
    // The helpers report failure as null, which this form must turn into an exception.
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // The nothrow forms pass the null on to the caller instead.
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}

// GCC cannot see that these deletes pair with the malloc-based news above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    // free needs no size, so the sized forms ignore it.
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    // Memory from aligned_alloc is also released with free, so the aligned forms need nothing
    // special.
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
