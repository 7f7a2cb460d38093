// VX_BombScript: the bomb strapped to the bike in the Bomb mode. Once the bomb
// is armed it ticks and blinks its lamp, once a second at full health and up
// to five times a second as the health runs out. In the other modes it hides
// itself. It sits among the bike template's children.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

namespace game {

class VX_PlayerHandler;

class VX_BombScript : public engine::Behaviour {
public:
    engine::Ref<VX_PlayerHandler> handler;
    engine::Ref<engine::Light> bombLight;
    /// Phase of the current tick, 0 to 1.
    float signalTimer = 0.0f;
    engine::Ref<engine::AudioSource> bombTimerAudioSource;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
