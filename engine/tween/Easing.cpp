/*
 * Evaluate turns linear progress into an eased fraction through one closed formula per curve, with
 * no state kept between calls. The Out curves mirror the In curves, and the InOut curves join two
 * half-size pieces at 0.5. Name and FromName both go through the kNames table, which is indexed by
 * the enum value.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// The usual overshoot of the Back curves (about 10 %).
constexpr float kBack = 1.70158f;
// A stronger overshoot for InOutBack, whose halves are drawn at half height; it still dips to
// about -0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with the same curvature, each shifted to its own low point. The pieces meet at 1:
// at t = 1/d, n * t * t is 7.5625 / 7.5625. For t = 0.5 the second piece applies, t becomes about
// -0.045 and the result is 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Must keep the order and count of the Ease enumerators, because Name indexes it by enum value and
// FromName casts the index back.
constexpr std::array<std::string_view, 25> kNames = {
    "Linear",    "InQuad",      "OutQuad",   "InOutQuad",  "InCubic",
    "OutCubic",  "InOutCubic",  "InQuart",   "OutQuart",   "InOutQuart",
    "InSine",    "OutSine",     "InOutSine", "InExpo",     "OutExpo",
    "InOutExpo", "InBack",      "OutBack",   "InOutBack",  "InBounce",
    "OutBounce", "InOutBounce", "InElastic", "OutElastic", "InOutElastic",
};

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The ends are returned exactly, as some formulas miss them: InExpo would give 2^-10, about
    // 0.001, at 0. Progress outside the range is clamped too.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Both halves reach 0.5 in the middle; 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            // The factor 4 makes each half reach 0.5 at the middle, since 4 * 0.125 = 0.5; the
            // quartic needs 8 for the same reason.
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            const float u = 1.0f - t;
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InBack:
            // Negative while t is below kBack / (kBack + 1), about 0.63; at 0.42 it is about -0.1.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this InBack turned around: 1 - InBack(1 - t).
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs the full bounce at double speed and half height; t = 0.25 gives 0.5 *
            // (1 - 0.765625), about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
        case Ease::InElastic:
            // The phase offset puts the sine at -1 when t reaches 1, so the curve arrives at
            // exactly 1 there.
            return -std::exp2(10.0f * t - 10.0f) *
                   std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) +
                   1.0f;
        case Ease::InOutElastic: {
            const float k = 2.0f * kPi / 4.5f;
            return t < 0.5f
                       ? -0.5f * std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * k)
                       : 0.5f * std::exp2(-20.0f * t + 10.0f) *
                                 std::sin((20.0f * t - 11.125f) * k) +
                             1.0f;
        }
    }
    // Reached just for a value outside the enum, which then moves linearly; Name likewise answers
    // "Linear" for it.
    return t;
}

std::string_view Easing::Name(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view n = kNames[i];
        // Equal lengths let the loop below index both strings with k.
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < n.size() && same; ++k) {
            // tolower is undefined for negative values other than EOF, hence the casts to unsigned
            // char.
            same = std::tolower(static_cast<unsigned char>(n[k])) ==
                   std::tolower(static_cast<unsigned char>(name[k]));
        }
        if (same) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace engine
