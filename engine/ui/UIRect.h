// UIRect: an axis-aligned rectangle (x, y is the bottom-left corner). Rect
// transforms report their local rectangle in canvas units and their bounds in
// screen pixels with it; the UI renderer and hit testing read it.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const UIRect&) const = default;
};

}  // namespace engine
