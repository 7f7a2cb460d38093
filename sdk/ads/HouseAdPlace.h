// HouseAdPlace: where one element of a house advert (its card, banner strip,
// rectangle) or of the consent form sits — anchors, pivot, position and size
// in the units of its canvas, font size and colour, as the game's advert
// settings give them.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace sdk {

struct HouseAdPlace {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0.0f, 0.0f};
    engine::Vector2 size{100.0f, 40.0f};
    int fontSize = 28;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// An opaque panel: the world behind it is not drawn while it shows.
    bool occludesScene = false;
};

}  // namespace sdk
