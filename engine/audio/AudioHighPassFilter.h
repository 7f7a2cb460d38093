// AudioHighPassFilter: put beside an AudioSource on the same object to thin it
// out (a resonant two-pole high-pass in the mixer). Enabled state counts.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioHighPassFilter final : public Component {
public:
    /// Hz, 10 .. just under half the output rate.
    float cutoffFrequency = 5000.0f;
    /// Resonance; 0.707 is flat, higher values ring at the cutoff.
    float highpassResonanceQ = 1.0f;
};

}  // namespace engine
