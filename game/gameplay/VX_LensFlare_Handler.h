// VX_LensFlare_Handler: keeps a lamp's lens flare the colour of the lamp among
// its parents and as bright as it (a fifteenth of its intensity). It sits on
// the traffic vehicles' headlights.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LensFlare;
class Light;
}  // namespace engine

namespace game {

class VX_LensFlare_Handler : public engine::Behaviour {
public:
    engine::Ref<engine::Light> parentLight;
    engine::Ref<engine::LensFlare> flare;

    void Awake() override;
    void Update() override;
};

}  // namespace game
