// UIFadeInOutScreen: a two-layer wipe that uncovers a panel as it opens: the
// second layer collapses to nothing, the first flattens to a line a moment
// later, and then the wipe hides itself. Its end can hand over to an action
// (`currentFunToPerform`), such as opening the garage. It runs on real time.
// The main menu's fader over the main panel is one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SmallFunction.h"

namespace engine {
class TweenAnimation;
}

namespace game {

class UIFadeInOutScreen : public engine::Behaviour {
public:
    /// The two layers; each object's scale is what moves.
    engine::Ref<engine::TweenAnimation> Bg1;
    engine::Ref<engine::TweenAnimation> Bg2;
    /// Run when the second layer has collapsed; empty unless code sets it.
    engine::SmallFunction<void()> currentFunToPerform;

    void StartFadeAnimations();
    void CloseFader();
    /// Opens the garage of the main menu.
    void PerformFuncition();

    void OnEnable() override;
};

}  // namespace game
