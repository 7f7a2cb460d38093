#include "game/gameplay/GameplayDistanceSlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/content/LevelTable.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace game {
namespace {

// The bike stops this long after the finish, the camera a second later.
constexpr float kPlayerStopDelay = 3.2f;
constexpr float kCameraStopDelay = 4.2f;

}  // namespace

void GameplayDistanceSlider::Start() {
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    const int level = LevelTable::ValidLevel(controller ? controller->currentLevel : 1);
    maxDistance = level_Distance[static_cast<size_t>(level - 1)];
    if (engine::Slider* bar = slider.get()) bar->SetMaxValue(maxDistance);
}

void GameplayDistanceSlider::LateUpdate() {
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (controller && controller->playTutorial) return;
    VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    if (!player) return;
    // A bike that has crashed or run out of time (and rolls on for the moment before the
    // revive offer) has failed the run: the goal waits for a revive, or for nothing.
    const bool failed = player->isCrashedAnimPlayed || player->isTimeOver;
    if (player->distance >= maxDistance && !isCompleted && !failed) {
        isCompleted = true;
        player->CheckForComplete();
        player->StartCoroutine(player->DelayForPlayerStop_Gamplay(kPlayerStopDelay));
        player->StartCoroutine(player->DelayForCameraStop_Gamplay(kCameraStopDelay));
        if (engine::GameObject* hands = player->playerHands.get()) {
            const auto& children = hands->transform().children();
            if (!children.empty()) children.front()->gameObject().SetActive(true);
        }
    }
    if (engine::Slider* bar = slider.get()) bar->SetValue(player->distance);
}

}  // namespace game
