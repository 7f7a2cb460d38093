// StartCountdownText: the big figures in the middle of the HUD while the run
// controller counts down to the start — READY, 3, 2, 1 — and GO! for a moment
// once the bike is the rider's, so the still seconds after the spawn read as
// a countdown. The gameplay scene's HUD area puts it on its text.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class StartCountdownText : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    /// Seconds GO! stays up once the run is live.
    float goFor = 0.8f;

    void Update() override;

private:
    void Show(const char* caption);

    float elapsed_ = 0.0f;  // scaled seconds of this countdown
    float sinceGo_ = 0.0f;
    bool counting_ = false;
    std::string shown_;
};

}  // namespace game
