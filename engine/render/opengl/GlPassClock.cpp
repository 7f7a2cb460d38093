/*
 * Drains the GPU with glFinish before each clock reading, so that a lap includes the work
 * submitted during it; Start must precede a frame's first Lap.
 */
#include "engine/render/opengl/GlPassClock.h"

#include <epoxy/gl.h>

namespace engine {

void GlPassClock::Start() {
    if (!enabled_) return;
    glFinish();
    last_ = Clock::now();
}

void GlPassClock::Lap(double& ms) {
    if (!enabled_) return;
    glFinish();
    const Clock::time_point now = Clock::now();
    ms += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
}

}  // namespace engine
