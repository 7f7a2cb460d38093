// OptionsSections: the desktop sections of a settings panel — DISPLAY (full
// screen, vsync, resolution scale, the ghost), ACCESSIBILITY (camera roll, field of view,
// HUD text size) and CONTROLS (rebinding keys and pad buttons) — each a page
// of its own over the panel, opened by a row of buttons on it and closed by
// its BACK. The pause menu's options include them; any other settings panel
// (the main menu's) can include them the same way. Places come from the
// scene's widget layouts (the Section* widgets).
#pragma once

#include <functional>
#include <string_view>

#include "game/content/WidgetLayout.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameplayLayout;
class SceneLayout;

class OptionsSections {
public:
    /// Finds a widget's layout by name in the scene's layouts.
    using Widgets = std::function<const WidgetLayout&(std::string_view)>;

    /// Adds the three hidden section pages ("Display", "Accessibility", "Controls")
    /// under `pages` (a full-screen panel) and the buttons that open them under
    /// `openers` (SectionOpener1 to 3).
    static void AddTo(engine::GameObject& pages, engine::Transform& openers,
                      const Widgets& widgets);
    /// The pause menu's options: pages and openers both on the options panel.
    static void AddTo(engine::GameObject& panel, const GameplayLayout& layout);
    static void AddTo(engine::GameObject& pages, engine::Transform& openers,
                      const SceneLayout& layout);
    /// The pages' names under the panel, in order, for the keyboard's back key.
    static constexpr const char* kPages[] = {"Display", "Accessibility", "Controls"};
};

}  // namespace game
