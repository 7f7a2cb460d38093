/*
 * Finds the bike's controller once at the start, then each frame matches two groups of exhaust
 * flames to whether the nitrous and the turbo are active.
 */
#include "game/gameplay/BikeBoostEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {

void BikeBoostEffects::Start() {
    bike_ = sdk::VehiclePhysics::FindController(gameObject());
}

void BikeBoostEffects::Follow(std::vector<engine::Ref<engine::ParticleSystem>>& flames, bool on) {
    for (const auto& held : flames) {
        engine::ParticleSystem* flame = held.get();
        // Acts only on a change of state, so a flame already playing isn't started again every
        // frame; flames that are gone are skipped.
        if (!flame || flame->isPlaying() == on) continue;
        if (on) {
            flame->Play();
        } else {
            flame->Stop();
        }
    }
}

void BikeBoostEffects::Update() {
    const sdk::BikeController* bike = bike_.get();
    if (!bike) return;
    Follow(nitroFlames, bike->nos().active());
    Follow(turboFlames, bike->turbo().active());
}

}  // namespace game
