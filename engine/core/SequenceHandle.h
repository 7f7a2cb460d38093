// SequenceHandle: names one running timed sequence so it can be stopped.
// A handle of a sequence that has ended stops nothing.
#pragma once

#include <cstdint>

namespace engine {

struct SequenceHandle {
    uint32_t index = 0;  // 1-based; 0 is "no sequence"
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace engine
