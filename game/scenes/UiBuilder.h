// UiBuilder: makes the UI objects of a scene from their layouts — canvases,
// panels, texts, images, buttons with a label and sliders — so the scene
// builders only say what goes where. Used by the gameplay scene's HUD and
// panel areas (and the menus to come).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/MathTypes.h"
#include "game/content/WidgetLayout.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

class UiBuilder {
public:
    /// A root canvas named `name` at the reference resolution, drawn at `sortingOrder`.
    static engine::Canvas& MakeCanvas(const std::string& name, engine::Vector2 referenceResolution,
                                      int sortingOrder);
    /// An object with only a rect transform (a group or a panel root).
    static engine::GameObject& MakeGroup(const std::string& name, engine::Transform& parent,
                                         const WidgetLayout& layout, bool active = true);
    static engine::Image& MakeImage(const std::string& name, engine::Transform& parent,
                                    const WidgetLayout& layout, bool active = true);
    static engine::Text& MakeText(const std::string& name, engine::Transform& parent,
                                  const WidgetLayout& layout, std::string_view text);
    /// A button (an image) with a centred label child "Label".
    static engine::Button& MakeButton(const std::string& name, engine::Transform& parent,
                                      const WidgetLayout& layout, std::string_view label);
    /// A horizontal slider 0..1 with a "Fill" child laid out by `fill`.
    static engine::Slider& MakeSlider(const std::string& name, engine::Transform& parent,
                                      const WidgetLayout& layout, const WidgetLayout& fill);
    /// Places an existing rect transform on the object as the layout says.
    static void Place(engine::GameObject& object, const WidgetLayout& layout);
    /// Hides the child `button` of `parent` when this build has no main menu scene to
    /// go back to, so no button on screen does nothing.
    static void HideWithoutMainMenu(engine::GameObject& parent, const char* button);
};

}  // namespace game
