/*
 * Works out three camera cues from the player's speed after the frame's updates. Each is written
 * every frame, as zero when switched off, so no cue lingers once its setting or the speed drops.
 */
#include "game/gameplay/SpeedFeel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace game {

void SpeedFeel::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    const float speed = player ? player->speed : 0.0f;
    const RideSettings::SpeedFeel& s = settings;
    camera->extraFieldOfView =
        s.widen ? s.widenDegrees * engine::Mathf::InverseLerp(s.widenFrom, s.widenTo, speed) : 0.0f;
    camera->edgeBlur =
        s.blur ? s.blurAmount * engine::Mathf::InverseLerp(s.blurFrom, s.blurTo, speed) : 0.0f;
    time_ += engine::Time::deltaTime();
    // The shake grows over 100 units of speed: with shakeFrom at 80, a speed of 130 gives half of
    // shakeAmount. The two waves on each axis can add up to 1.5 times this.
    const float shake =
        s.shake ? s.shakeAmount * engine::Mathf::Clamp01((speed - s.shakeFrom) / 100.0f) : 0.0f;
    // A few incommensurate waves: a rumble that never repeats visibly.
    camera->eyeOffset = {shake * (std::sin(time_ * 37.0f) + 0.5f * std::sin(time_ * 71.0f)),
                         shake * (std::sin(time_ * 43.0f + 1.0f) + 0.5f * std::sin(time_ * 89.0f)),
                         0.0f};
}

}  // namespace game
