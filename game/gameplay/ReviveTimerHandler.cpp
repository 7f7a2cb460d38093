#include "game/gameplay/ReviveTimerHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/monetisation/AdsManager.h"

namespace game {

void ReviveTimerHandler::AgainLevelStart_NO() {
    if (VX_PlayerHandler* player = VX_PlayerHandler::instance.get()) player->OnGameOver(0.0f);
    VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (controller && controller->rewardedPanal) controller->rewardedPanal->SetActive(false);
}

void ReviveTimerHandler::OnEnable() {
    currentTime = timer;
}

void ReviveTimerHandler::Update() {
    if (AdsManager::doRevive) return;
    // Once the revive is earned the offer has been taken: it never declines by itself.
    if (const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
        controller && controller->reviveEarned)
        return;
    currentTime -= engine::Time::unscaledDeltaTime() * timeSmoother;
    // A second offer in the same scene counts on past zero without declining; the
    // caption stops at 0 rather than showing negative seconds.
    if (engine::Text* text = timerText.get()) text->SetNumber(std::max(currentTime, 0.0f), "F0");
    if (currentTime <= 0.0f && !timerStarted) {
        timerStarted = true;
        AgainLevelStart_NO();
    }
}

}  // namespace game
