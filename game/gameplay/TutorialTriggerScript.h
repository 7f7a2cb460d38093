// TutorialTriggerScript: the road volume of a tutorial step that is shown when
// the bike gets there. When it is switched on it moves itself a set distance
// ahead of the bike (and its demonstration object further ahead); when the bike
// rides in it shows the tutorial's current step, optionally slowing the game,
// and then fires no more.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactReceiver.h"

namespace engine {
class Transform;
}

namespace game {

class TutorialTriggerScript : public engine::Behaviour, public engine::ContactReceiver {
public:
    bool adjustTimeScale = false;
    /// The time scale while the step is shown.
    float timeScaleValue = 1.0f;
    /// How far ahead of the bike the volume is placed.
    float spawnDis = 50.0f;
    /// A demonstration object placed 2.5 x spawnDis ahead of the bike, in its lane.
    engine::Ref<engine::Transform> sampleObj;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
