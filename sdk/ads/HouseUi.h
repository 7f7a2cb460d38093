// HouseUi: the few UI makers the local services draw with — a canvas kept
// across scene loads, groups, images, texts and buttons placed by a
// HouseAdPlace. The house adverts (card, banners, rectangle) and the local
// consent form use it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

#include "engine/math/MathTypes.h"
#include "sdk/ads/HouseAdLook.h"
#include "sdk/ads/HouseAdPlace.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace sdk {

class HouseUi {
public:
    /// Objects made from named places, to lay out again when the screen turns.
    using Placed = std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>>;
    /// Places each object by its place in `look` for a portrait or landscape screen.
    static void Relayout(const Placed& placed, const HouseAdLook& look, bool portrait);
    /// Whether the screen is taller than wide.
    static bool Portrait();

    /// A root canvas kept across scene loads, drawn at `sortingOrder`, inactive until shown.
    static engine::Canvas& KeptCanvas(const std::string& name, engine::Vector2 referenceResolution,
                                      int sortingOrder);
    static engine::GameObject& Group(const std::string& name, engine::Transform& parent,
                                     const HouseAdPlace& place);
    /// An image of the place's colour; `sprite` names the renderer's sprite ("" plain).
    static engine::Image& Image(const std::string& name, engine::Transform& parent,
                                const HouseAdPlace& place, std::string_view sprite = {});
    /// A centred text that no pointer hits.
    static engine::Text& Text(const std::string& name, engine::Transform& parent,
                              const HouseAdPlace& place, std::string_view text);
    /// A rounded button with a centred label "Label".
    static engine::Button& Button(const std::string& name, engine::Transform& parent,
                                  const HouseAdPlace& place, std::string_view label,
                                  std::string_view sprite = "rounded");
    static void Place(engine::GameObject& object, const HouseAdPlace& place);
};

}  // namespace sdk
