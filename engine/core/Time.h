// Time: the frame clock. Scaled time stands still while timeScale is 0 (the
// game pauses that way: no fixed steps, no scaled waits); real (unscaled) time
// runs on. The Runtime advances it once per frame, from a real or a virtual clock.
#pragma once

#include <cstdint>

namespace engine {

/// The clock's state, owned by the Runtime.
struct Clock {
    double time = 0.0;           // scaled seconds since start
    double unscaledTime = 0.0;   // real seconds since start
    double fixedTime = 0.0;      // scaled time of the last fixed step
    double levelLoadTime = 0.0;  // scaled time at the last scene load
    double fixedAccumulator = 0.0;
    /// The unscaled seconds this frame was given, exactly (a recorded run plays its
    /// frames back with these).
    double frameTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    /// Scaled seconds of this frame; inside FixedUpdate and physics callbacks, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    /// 0 freezes scaled time and fixed steps; negative values count as 0.
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    /// Scaled seconds since the active scene was loaded.
    static float timeSinceLevelLoad();
    static uint64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
