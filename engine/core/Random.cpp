/*
 * Implements a 64-bit congruential generator with a permuted 32-bit output, and the game's helpers
 * on top of it. The helpers all draw from the current Runtime's one stream, so an extra draw
 * anywhere shifts every later result.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

void Pcg32::Seed(uint64_t seed) {
    state_ = 0;
    // The increment has to be odd for the state to run through its full period.
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += 0x853c49e6748fea9bULL + seed;
    Next();
}

uint32_t Pcg32::Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // A right rotation by rot; the mask turns a left shift of 32, undefined for 32 bits, into 0
    // when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Pcg32::NextFloatInclusive() {
    // 24 bits of mantissa over [0, 2^24], both ends reachable.
    const uint32_t bits = Next() % ((1u << 24) + 1u);
    // A float holds every integer up to 2^24 exactly, so the top draw gives exactly 1.
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

void Random::InitState(uint64_t seed) {
    Runtime::Current().random().Seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, since the full int range spans 4294967295, which an int cannot hold.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(Runtime::Current().random().Next() % span));
}

float Random::Range(float min, float max) {
    const float t = Runtime::Current().random().NextFloatInclusive();
    return min + (max - min) * t;
}

float Random::value() {
    return Runtime::Current().random().NextFloatInclusive();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Points outside are redrawn, which keeps the rest uniform; about 52% of the cube's volume
        // passes.
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

}  // namespace engine
