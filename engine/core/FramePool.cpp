/*
 * Rounds a request up to a multiple of 64 bytes and keeps returned blocks in one list per size
 * class, handing out the newest one first. A block carries no record of its class, so Free must
 * get the same size that Allocate was given.
 */
#include "engine/core/FramePool.h"

#include <cstdlib>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LANESPLIT_POOL_DISABLED 1
#endif

namespace engine {
#ifndef LANESPLIT_POOL_DISABLED
namespace {

constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled

struct Pools {
    std::vector<void*> free[kClasses];
    ~Pools() {
        for (auto& list : free)
            for (void* p : list)
                ::operator delete(p);
    }
};

Pools& ThePools() {
    static Pools pools;
    return pools;
}

}  // namespace
#endif

void* FramePool::Allocate(std::size_t size) {
#ifdef LANESPLIT_POOL_DISABLED
    return ::operator new(size);
#else
    // Rounds up: 100 bytes give (100 + 63) / 64 = 2, so class 2 and a 128-byte block, while 4033
    // bytes give 64 and go straight to the heap.
    const std::size_t cls = (size + kClassSize - 1) / kClassSize;
    if (cls >= kClasses) return ::operator new(size);
    auto& list = ThePools().free[cls];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    return ::operator new(cls* kClassSize);
#endif
}

void FramePool::Free(void* p, std::size_t size) {
#ifdef LANESPLIT_POOL_DISABLED
    ::operator delete(p, size);
#else
    const std::size_t cls = (size + kClassSize - 1) / kClassSize;
    if (cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    ThePools().free[cls].push_back(p);
#endif
}

}  // namespace engine
