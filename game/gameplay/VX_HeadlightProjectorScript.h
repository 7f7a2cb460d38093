// VX_HeadlightProjectorScript: keeps a headlight's pool of light on the road
// in step with the lamp among its parents: off with the lamp, coloured and
// bright as the lamp (five times dimmer by day), and reaching further and
// narrower as the lamp's range grows. It sits on the bike's lamps.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class Projector;
}  // namespace engine

namespace game {

class VX_GamePlay_Handler;

class VX_HeadlightProjectorScript : public engine::Behaviour {
public:
    engine::Ref<VX_GamePlay_Handler> gpHandler;
    engine::Ref<engine::Projector> projector;
    engine::Ref<engine::Light> headlight;

    void Start() override;
    void Update() override;
};

}  // namespace game
