/*
 * Turns a filter kind, cutoff, Q and sample rate into the five coefficients Process uses, computed
 * in double and stored as float.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Coefficients after R. Bristow-Johnson's audio-EQ formulas.
void Biquad::Configure(Kind kind, float cutoffHz, float q, float sampleRate) {
    const double fs = std::max(1.0, static_cast<double>(sampleRate));
    // At 48000 Hz the upper bound is 21600 Hz, which keeps w0 below pi and so sin(w0) and alpha
    // above zero.
    const double f = std::clamp(static_cast<double>(cutoffHz), 10.0, 0.45 * fs);
    const double w0 = 2.0 * 3.14159265358979323846 * f / fs;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * std::max(0.05, static_cast<double>(q)));
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1.0 - cw) * 0.5;
            b1 = 1.0 - cw;
            b2 = b0;
            break;
        case Kind::HighPass:
            b0 = (1.0 + cw) * 0.5;
            b1 = -(1.0 + cw);
            b2 = b0;
            break;
        case Kind::BandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing everything by a0 makes the leading feedback coefficient 1, so Process needs no
    // division.
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2.0 * cw / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

}  // namespace engine
