// VX_TrafficPooling_Manager: the traffic pool of the gameplay scene. Only its
// static instance is here yet; the level's vehicle mix, the pool and the
// re-aligning ahead of the camera come with the traffic work. Until then the
// scene holds a few hand-placed vehicles and fills the run controller's
// `trafficSpawned` itself.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class VX_TrafficPooling_Manager : public engine::Behaviour {
public:
    /// The pool of the scene, looked up and cached when none is cached.
    static VX_TrafficPooling_Manager* Instance();

    void Awake() override;

private:
    static inline engine::Ref<VX_TrafficPooling_Manager> instance;
};

}  // namespace game
