// FramePool: recycles the memory of timed-sequence frames by size class, so
// starting a sequence in a steady-state frame does not reach the heap once the
// pool is warm. Main thread only. Under AddressSanitizer it forwards to the
// heap so use-after-free stays detectable.
#pragma once

#include <cstddef>

namespace engine {

class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size);
};

}  // namespace engine
