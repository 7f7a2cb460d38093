// KeyboardNavigation: the focus of the UI for the keyboard and the game pad.
// The UISystem owns one and runs it at each frame start, after the pointers.
//
// Only panels (objects carrying a FocusPanel) take part. Of the panels that
// are up, the top-most one (the highest canvas, then the latest in drawing
// order) holds the focus, on one of its interactable widgets: buttons, sliders
// and scroll bars alike:
//   - when a panel appears the focus starts on its first default widget that
//     can be operated, or else on its first widget in hierarchy order; a
//     focused widget that goes away or can no longer be operated hands the
//     focus on the same way;
//   - on a slider or a scroll bar, the arrows along it (Left/Right on a
//     horizontal one, Up/Down on a vertical one) step its value, notifying as
//     a drag would; held, an arrow repeats after a short delay at a steady
//     rate, counted in real time so it works in a paused game;
//   - any other arrow moves the focus to the nearest widget in that direction
//     (none there: it stays), Tab to the next widget in hierarchy order and
//     Shift+Tab to the previous one, both wrapping around;
//   - Enter, keypad Enter or Space presses the focused button as a pointer
//     would: down (the pressed colour) while the key is held, then up and a
//     click when it is released. Moving the focus or losing the panel while
//     the key is held lets go without a click. On a slider or a scroll bar
//     these keys do nothing.
// While no panel is up nothing is focused and the keys are left to the game.
// The game pad's d-pad arrives as the arrow keys. The UI renderer draws the
// highlight around the focused widget.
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
class InputSystem;
class Selectable;
class UISystem;

class KeyboardNavigation {
public:
    /// The frame drawn around the focused widget, in its canvas' units.
    struct Highlight {
        Color color = Color::FromBytes(255, 214, 64);
        float width = 4.0f;
        /// Space between the widget's edge and the frame.
        float margin = 6.0f;
    };

    explicit KeyboardNavigation(UISystem& ui);
    KeyboardNavigation(const KeyboardNavigation&) = delete;
    KeyboardNavigation& operator=(const KeyboardNavigation&) = delete;

    /// The focused widget of the top-most panel, or null while no panel is up.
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
    void CollectWidgets(const GameObject& from);
    Selectable* FirstDefault(const FocusPanel& panel) const;
    bool IsCandidate(const Selectable* s) const;
    Selectable* Nearest(const Selectable& from, Vector2 direction) const;
    Selectable* Step(const Selectable& from, int step) const;
    void RepeatHeldArrow(Selectable* focus, const InputSystem& input);

    UISystem& ui_;
    std::vector<Ref<FocusPanel>> panels_;
    Ref<FocusPanel> top_;
    std::vector<Selectable*> widgets_;  // of the top panel, this frame, in hierarchy order
    std::vector<Canvas*> canvases_;
    KeyPress press_;
    KeyCode pressedKey_ = KeyCode::None;
    // The arrow held on a slider or scroll bar, and the real seconds to its next step.
    KeyCode repeatKey_ = KeyCode::None;
    Vector2 repeatDirection_{0.0f};
    Ref<Selectable> repeatWidget_;
    float repeatWait_ = 0.0f;
    Highlight highlight_;
};

}  // namespace engine
