// Random: the game's seeded random source (PCG32). One stream per runtime, so
// a headless run with the same seed replays exactly.
#pragma once

#include <cstdint>

#include "engine/math/MathTypes.h"

namespace engine {

/// The generator itself; the Runtime owns one, tests may make their own.
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    /// Uniform in [0, 1].
    float NextFloatInclusive();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

class Random {
public:
    static void InitState(uint64_t seed);
    /// An integer in [min, max), or min when max <= min.
    static int Range(int min, int maxExclusive);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
};

}  // namespace engine
