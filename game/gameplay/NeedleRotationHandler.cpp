/*
 * Each Update maps the player's speed to an angle about z, provided Start found a gameplay
 * handler.
 */
#include "game/gameplay/NeedleRotationHandler.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace game {

void NeedleRotationHandler::Start() {
    controller_ = VX_GamePlay_Handler::Instance();
}

void NeedleRotationHandler::Update() {
    if (!controller_) return;
    const VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    const float speed = player ? player->speed : 0.0f;
    // With the default marks, 75 gives 60 + 0.5 * -190 = -35 degrees, and 0, also used without a
    // player, gives about 123. The two speeds must differ, as their difference divides.
    calculatedRotation = minimuimRotation + (speed - minimumSpeed) / (maximumSpeed - minimumSpeed) *
                                                (maximumRotation - minimuimRotation);
    transform().SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, calculatedRotation));
}

}  // namespace game
