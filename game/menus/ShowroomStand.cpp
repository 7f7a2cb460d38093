/*
 * Turns its transform about y by turnSpeed degrees per unscaled second.
 */
#include "game/menus/ShowroomStand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void ShowroomStand::Update() {
    transform().Rotate({0.0f, turnSpeed * engine::Time::unscaledDeltaTime(), 0.0f});
}

}  // namespace game
