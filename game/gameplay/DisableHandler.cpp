/*
 * Each time the object is enabled, lifts it, tweens it down to its set local position and starts
 * the timed coroutine that deactivates it.
 */
#include "game/gameplay/DisableHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "engine/tween/Tween.h"

namespace game {
namespace {

constexpr float kDropHeight = 1000.0f;
constexpr float kDropTime = 0.5f;

}  // namespace

void DisableHandler::OnEnable() {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + engine::Vector3(0.0f, kDropHeight, 0.0f));
    engine::Tween::MoveLocal(t, pos, kDropTime);
    // The lifetime runs alongside the drop: the default 1.5 s leaves about 1 s in place.
    StartCoroutine(HideAfterLifetime());
}

engine::Sequence DisableHandler::HideAfterLifetime() {
    co_await engine::WaitForSeconds{lifeTime};
    gameObject().SetActive(false);
}

}  // namespace game
