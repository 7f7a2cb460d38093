// InputRecorder: hears the input events each frame applied, in the order they
// were applied (a run's recording keeps them for its replay file). The
// InputSystem calls the one set on it from the frame start; the call must not
// feed input.
#pragma once

#include <span>

#include "engine/input/InputEvent.h"

namespace engine {

class InputRecorder {
public:
    virtual ~InputRecorder() = default;
    /// The events this frame applied (only called when there are some).
    virtual void InputApplied(std::span<const InputEvent> events) = 0;
};

}  // namespace engine
