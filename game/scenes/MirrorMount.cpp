#include "game/scenes/MirrorMount.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {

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
    if (engine::Transform* eye = sdk::VehiclePhysics::FindViewpoint(player->gameObject()))
        m->transform().SetParent(eye, false);
}

}  // namespace game
