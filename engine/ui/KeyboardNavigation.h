// KeyboardNavigation: the focus of the UI for the keyboard and the game pad.
// The UISystem owns one and runs it at each frame start, after the pointers.
//
// Only panels (objects carrying a FocusPanel) take part. Of the panels that
// are up, the top-most one (the highest canvas, then the latest in drawing
// order) holds the focus, on one of its interactable buttons:
//   - when a panel appears the focus starts on its first default button that
//     can be operated, or else on its first button in hierarchy order; a
//     focused button that goes away or can no longer be operated hands the
//     focus on the same way;
//   - the arrow keys move it to the nearest button in that direction (none
//     there: it stays), Tab to the next button in hierarchy order and
//     Shift+Tab to the previous one, both wrapping around;
//   - Enter, keypad Enter or Space presses the focused button as a pointer
//     would: down (the pressed colour) while the key is held, then up and a
//     click when it is released. Moving the focus or losing the panel while
//     the key is held lets go without a click.
// While no panel is up nothing is focused and the keys are left to the game.
// The UI renderer draws the highlight around the focused button.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/KeyPress.h"

namespace engine {

class Canvas;
class FocusPanel;
class GameObject;
class Selectable;
class UISystem;

class KeyboardNavigation {
public:
    /// The frame drawn around the focused button, in its canvas' units.
    struct Highlight {
        Color color = Color::FromBytes(255, 214, 64);
        float width = 4.0f;
        /// Space between the button's edge and the frame.
        float margin = 6.0f;
    };

    explicit KeyboardNavigation(UISystem& ui);
    KeyboardNavigation(const KeyboardNavigation&) = delete;
    KeyboardNavigation& operator=(const KeyboardNavigation&) = delete;

    /// The focused button of the top-most panel, or null while no panel is up.
    Selectable* focused() const;
    /// The top-most panel that is up, or null.
    FocusPanel* topPanel() const;

    const Highlight& highlight() const { return highlight_; }
    void SetHighlight(const Highlight& h) { highlight_ = h; }

    /// Finds the top-most panel, settles its focus and handles this frame's keys.
    void Update();

private:
    friend class FocusPanel;
    void Register(FocusPanel& panel);
    void Unregister(FocusPanel& panel);

    FocusPanel* FindTopPanel();
    void CollectButtons(const GameObject& from);
    Selectable* FirstDefault(const FocusPanel& panel) const;
    bool IsCandidate(const Selectable* s) const;
    Selectable* Nearest(const Selectable& from, Vector2 direction) const;
    Selectable* Step(const Selectable& from, int step) const;

    UISystem& ui_;
    std::vector<Ref<FocusPanel>> panels_;
    Ref<FocusPanel> top_;
    std::vector<Selectable*> buttons_;  // of the top panel, this frame, in hierarchy order
    std::vector<Canvas*> canvases_;
    KeyPress press_;
    KeyCode pressedKey_ = KeyCode::None;
    Highlight highlight_;
};

}  // namespace engine
