// GlPassClock: how long each pass of a frame takes, for the render benchmark's
// breakdown (Renderer::SetTimePasses). Each lap waits for the GPU to finish what it
// was given, so it slows the frame and is for measuring only; with Mesa's software
// rasteriser held to the calling thread (LP_NUM_THREADS=0) a lap is that pass's
// whole work.
#pragma once

#include <chrono>

namespace engine {

class GlPassClock {
public:
    bool enabled() const { return enabled_; }
    void Enable(bool on) { enabled_ = on; }
    /// Starts the frame's first lap (after waiting for what came before).
    void Start();
    /// Adds the time since the last lap, the GPU's work included, to `ms`.
    void Lap(double& ms);

private:
    using Clock = std::chrono::steady_clock;
    bool enabled_ = false;
    Clock::time_point last_{};
};

}  // namespace engine
