// Biquad: a two-pole, two-zero filter (low-pass, high-pass or band-pass, with
// resonance Q) on one channel. The mixer runs the per-source filters with it
// and game/sound shapes synthesised noise with it.
#pragma once

namespace engine {

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    /// Sets the coefficients; the cutoff is clamped to 10 Hz .. 0.45 × sampleRate and
    /// Q to at least 0.05. The filter's memory is kept, so cutoffs can sweep.
    void Configure(Kind kind, float cutoffHz, float q, float sampleRate);
    void Reset() { z1_ = z2_ = 0.0f; }

    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

}  // namespace engine
