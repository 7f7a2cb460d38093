// MirrorMount: puts the cockpit's mirrors on the player's bike once it has
// spawned, at the rider's viewpoint and held by the handlebar (so they turn
// with it), so that they stay with the bike. They are
// built with the camera (which the camera handler shows them from), but after a
// crash the camera glides on without the bike and would carry them off into the
// air. The gameplay scene's camera area puts one on the camera.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VX_PlayerHandler;

class MirrorMount : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mirrors;

    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePlayerSpawned(VX_PlayerHandler* player);
};

}  // namespace game
