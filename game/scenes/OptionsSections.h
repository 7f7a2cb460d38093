// OptionsSections: the desktop sections of a settings panel — DISPLAY (full
// screen, vsync, resolution scale), ACCESSIBILITY (camera roll, field of view,
// HUD text size) and CONTROLS (rebinding keys and pad buttons) — each a page
// of its own over the panel, opened by a row of buttons on it and closed by
// its BACK. The pause menu's options include them; any other settings panel
// (the main menu's) can include them the same way. Places come from the
// scene's widget layouts (the Section* widgets).
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class GameplayLayout;

class OptionsSections {
public:
    /// Adds the three opener buttons and the three hidden section pages
    /// ("Display", "Accessibility", "Controls") under `panel`.
    static void AddTo(engine::GameObject& panel, const GameplayLayout& layout);
    /// The pages' names under the panel, in order, for the keyboard's back key.
    static constexpr const char* kPages[] = {"Display", "Accessibility", "Controls"};
};

}  // namespace game
