// AudioLowPassFilter: put beside an AudioSource on the same object to muffle
// it (a resonant two-pole low-pass in the mixer). Enabled state counts.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioLowPassFilter final : public Component {
public:
    /// Hz, 10 .. just under half the output rate.
    float cutoffFrequency = 5000.0f;
    /// Resonance; 0.707 is flat, higher values ring at the cutoff.
    float lowpassResonanceQ = 1.0f;
};

}  // namespace engine
