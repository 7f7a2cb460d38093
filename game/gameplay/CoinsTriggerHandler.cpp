/*
 * Carries a coin around its pivot by a frame-time-scaled angle, turning it by the same amount;
 * without a pivot it stays still.
 */
#include "game/gameplay/CoinsTriggerHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace game {

void CoinsTriggerHandler::Awake() {
    instance = this;
}

void CoinsTriggerHandler::Update() {
    const engine::Transform* pivot = centerPoint.get();
    if (!pivot) return;
    const engine::Quaternion turn =
        engine::Quat::AngleAxis(rotationSpeed * engine::Time::deltaTime(), engine::Vectors::up);
    engine::Transform& t = transform();
    const engine::Vector3 centre = pivot->position();
    // Turning the offset from the pivot keeps the coin's distance: 90 degrees per second over 0.02
    // s moves it 1.8 degrees.
    t.SetPositionAndRotation(centre + turn * (t.position() - centre), turn * t.rotation());
}

}  // namespace game
