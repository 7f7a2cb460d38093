/*
 * Finds the active render settings and turns a distance into a fog amount, from 0 (clear) to 1
 * (fully fogged).
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

RenderSettings* RenderSettings::Active() {
    return World::FindObjectOfType<RenderSettings>();
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 0.0f;
    const float d = distance > 0.0f ? distance : 0.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // An end at or before the start would divide by zero or reverse the ramp, so the fog
            // becomes a step at the end distance.
            if (span <= 0.0f) return d >= fogEndDistance ? 1.0f : 0.0f;
            return Mathf::Clamp01((d - fogStartDistance) / span);
        }
        case FogMode::Exponential:
            return 1.0f - std::exp(-fogDensity * d);
        case FogMode::ExponentialSquared: {
            const float x = fogDensity * d;
            return 1.0f - std::exp(-x * x);
        }
    }
    return 0.0f;
}

}  // namespace engine
