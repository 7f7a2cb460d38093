// TutorialEndScript: the road volume that finishes a tutorial step when the bike
// rides into it: the game goes back to full speed, the step is done and the
// volume switches itself off.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/ContactReceiver.h"

namespace game {

class TutorialEndScript : public engine::Behaviour, public engine::ContactReceiver {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
