// WidgetLayout: where one UI element of a scene sits and how its text looks
// (anchors, pivot, position and size in canvas units, font size, colour, how
// its text lines up), as the scene layout files give it, with the place it
// takes instead in a window taller than wide. The scene builders place widgets
// with it.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace game {

struct WidgetLayout {
    enum class Align { Center, Left, Right };

    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0.0f, 0.0f};
    engine::Vector2 size{100.0f, 40.0f};
    int fontSize = 28;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Align align = Align::Center;
    /// The anchored position in a portrait window, when it differs there.
    bool hasPortraitPosition = false;
    engine::Vector2 portraitPosition{0.0f, 0.0f};
    /// An opaque panel: the world behind it is not drawn while it shows.
    bool occludesScene = false;
};

}  // namespace game
