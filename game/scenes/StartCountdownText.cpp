/*
 * Works out the countdown's caption afresh each frame from the run controller's state and the time
 * passed. Update picks the caption and Show hands it to the text only when it differs from the
 * last one.
 */
#include "game/scenes/StartCountdownText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace game {

void StartCountdownText::Update() {
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    const bool waiting = controller && !controller->gameStarted && VX_PlayerHandler::instance;
    if (waiting && !counting_) elapsed_ = 0.0f;  // a new countdown (a new run's bike)
    // Updated before the time-scale check, so a countdown that begins while time stands still is
    // noticed too.
    counting_ = waiting;
    // Under the control choice or the pause menu time stands still: show nothing.
    if (engine::Time::timeScale() <= 0.0f) {
        Show("");
        return;
    }
    if (waiting) {
        elapsed_ += engine::Time::deltaTime();
        // Held at zero during the wait, which readies GO! for the coming start.
        sinceGo_ = 0.0f;
        const float left = VX_GamePlay_Handler::kStartCountdown - elapsed_;
        if (left > 3.0f) {
            Show("READY");
        } else {
            static const char* kFigures[] = {"1", "2", "3"};
            // Rounds the time left up: 2.4 s gives 3, index 2, caption "3". The 0.01 floor keeps
            // "1" up if the countdown overruns.
            const int figure = static_cast<int>(std::ceil(std::max(left, 0.01f))) - 1;
            Show(kFigures[std::clamp(figure, 0, 2)]);
        }
        return;
    }
    if (controller && controller->gameStarted && sinceGo_ < goFor) {
        sinceGo_ += engine::Time::deltaTime();
        Show(sinceGo_ < goFor ? "GO!" : "");
        return;
    }
    Show("");
}

void StartCountdownText::Show(const char* caption) {
    if (shown_ == caption) return;
    shown_ = caption;
    if (engine::Text* t = text.get()) t->SetText(shown_);
}

}  // namespace game
