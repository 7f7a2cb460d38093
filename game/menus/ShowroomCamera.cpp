#include "game/menus/ShowroomCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace game {

void ShowroomCamera::Update() {
    const bool portrait = engine::Screen::height() > engine::Screen::width();
    if (applied_ == (portrait ? 1 : 0)) return;
    applied_ = portrait ? 1 : 0;
    transform().SetPositionAndRotation(portrait ? portraitPosition : landscapePosition,
                                       portrait ? portraitRotation : landscapeRotation);
}

}  // namespace game
