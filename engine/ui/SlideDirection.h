// SlideDirection: which way a slider fills or a scroll bar's handle travels as
// its value grows, and how the arrow keys step that value. Slider and
// Scrollbar use it.
#pragma once

#include <cmath>

#include "engine/math/MathTypes.h"

namespace engine {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// 0 for the horizontal directions, 1 for the vertical ones (the Vector2 component).
inline int SlideAxis(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
/// The value grows towards the left or the bottom.
inline bool SlideReversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

/// Which way an arrow key (on the screen, y up) moves the value: +1 up the range,
/// -1 down it, 0 for an arrow across the way the widget slides.
inline int SlideStepSign(SlideDirection d, Vector2 arrow) {
    const float along = arrow[SlideAxis(d)];
    if (along == 0.0f) return 0;
    return (along > 0.0f) != SlideReversed(d) ? 1 : -1;
}

/// The neighbouring one of `stops` + 1 evenly spaced stops on [0, 1] beyond `t`
/// (`sign` +1 up, -1 down). A value between stops goes to the next stop rather
/// than a whole step on, so the keys always land on round values.
inline float NextSlideStop(float t, int sign, int stops) {
    const float n = static_cast<float>(stops);
    const float at = t * n;
    constexpr float kOnStop = 1e-3f;  // float noise on a stop still counts as on it
    const float k = sign > 0 ? std::floor(at + kOnStop) + 1.0f : std::ceil(at - kOnStop) - 1.0f;
    return k / n;
}

}  // namespace engine
