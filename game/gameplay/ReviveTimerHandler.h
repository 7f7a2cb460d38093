// ReviveTimerHandler: the countdown on the revive offer. It runs in real time
// (the game stands still under the offer), holds while a revive advert is on
// its way, and declines the offer when it reaches zero — at most once per
// scene. Its AgainLevelStart_NO is also the offer's "no" button.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class ReviveTimerHandler : public engine::Behaviour {
public:
    /// Countdown length, seconds.
    float timer = 5.0f;
    /// Countdown speed factor.
    float timeSmoother = 1.0f;
    float currentTime = 0.0f;
    /// The automatic decline has happened.
    bool timerStarted = false;
    engine::Ref<engine::Text> timerText;

    /// Ends the run and hides the revive offer.
    void AgainLevelStart_NO();

    void OnEnable() override;
    void Update() override;
};

}  // namespace game
