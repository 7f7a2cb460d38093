// SlideDirection: which way a slider fills or a scroll bar's handle travels as
// its value grows. Slider and Scrollbar use it.
#pragma once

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

}  // namespace engine
