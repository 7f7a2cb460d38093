// KeyPress: a UI widget pressed by a key or a game-pad button instead of a
// pointer. Down reaches the widget's pointer-down receivers (the button shows
// its pressed colour, a steering button holds); up reaches its pointer-up
// receivers and, when asked and the widget can still be operated, its click
// receivers, as a pointer lifted over it would. The keyboard navigation and
// the game's key bindings use it.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Selectable;

class KeyPress {
public:
    /// Presses `widget` (a press already held is let go first, without a click).
    void Down(Selectable& widget);
    /// Lets go of the held widget; with `click`, clicks it when it can still be operated.
    void Up(bool click);
    /// The widget held down, or null.
    Selectable* held() const;

private:
    Ref<Selectable> held_;
};

}  // namespace engine
