// FocusPanel: marks a UI object as a panel the keyboard and the game pad
// work in (a pause menu, an offer, a results screen). While panels are up,
// the top-most one holds the focus: the arrow keys and Tab move it among the
// interactable buttons below the panel, and Enter presses the focused one.
// When the panel appears the focus starts on the first of its default buttons
// that can be operated. The scene builders add it; KeyboardNavigation reads it.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Selectable;

class FocusPanel final : public Component {
public:
    /// The buttons focused first, in order of preference: the first that can be
    /// operated when the panel appears (or when it becomes so before the player
    /// moved the focus) takes it. Without one, the panel's first button does.
    void SetDefaultSelected(std::initializer_list<Selectable*> inOrder);
    const std::vector<Ref<Selectable>>& defaultSelected() const { return defaults_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class KeyboardNavigation;

    std::vector<Ref<Selectable>> defaults_;
    // The panel's own focus, kept while another panel covers it.
    Ref<Selectable> focused_;
    bool movedByPlayer_ = false;
};

}  // namespace engine
