#include "game/scenes/MirrorMount.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

constexpr const char* kHandlebar = "BikeNormal/Handlebar";

}  // namespace

void MirrorMount::OnEnable() {
    VX_PlayerHandler::OnPlayerSpawned.Add(this, &MirrorMount::HandlePlayerSpawned);
}

void MirrorMount::OnDisable() {
    VX_PlayerHandler::OnPlayerSpawned.Remove(this, &MirrorMount::HandlePlayerSpawned);
}

void MirrorMount::HandlePlayerSpawned(VX_PlayerHandler* player) {
    engine::GameObject* m = mirrors.get();
    if (!player || !m) return;
    // Without a viewpoint the camera is never placed on the bike, and the mirrors
    // stay with it.
    engine::Transform* eye = sdk::VehiclePhysics::FindViewpoint(player->gameObject());
    if (!eye) return;
    m->transform().SetParent(eye, false);
    // Held by the handlebar where it turns, they turn with it: the same place at
    // rest, now carried by the bar.
    if (engine::Transform* bar = player->transform().Find(kHandlebar))
        m->transform().SetParent(bar, true);
}

}  // namespace game
