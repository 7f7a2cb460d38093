// LoadingSceneScript: fills the loading scene's bar and then loads the main
// menu. The bar grows on real time, so nothing that holds the game's time
// scale at 0 can stop it; half-way it puts the time scale back to 1, at the
// end it starts the menu's load once. The loading scene's builder places it.
#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace game {

class LoadingSceneScript : public engine::Behaviour {
public:
    static constexpr int kMainMenuScene = 2;

    engine::Ref<engine::Slider> loadingBar;
    /// Bar units per second of real time.
    float timeSmoother = 1.0f;
    /// The menu's load has been started.
    bool timerCompleted = false;
    /// The half-way step has run.
    bool adDisplayed = false;

    void Update() override;

private:
    std::shared_ptr<engine::AsyncOperation> load_;
};

}  // namespace game
