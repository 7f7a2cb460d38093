// VX_TrafficCar_Handler: drives one pooled traffic vehicle. The vehicle is a
// physics body steered directly: it eases its velocity towards its heading at
// a desired speed that falls as another vehicle comes close in front (seen by
// a look-ahead trigger it builds at creation), changes lane now and then with
// its indicators, stops with its hazard lights after a collision and runs its
// lamps and wheels for show. The traffic pool puts it down and resets it
// ("OnReAligned"); the player's high beams ask it to change lane ("ChangeLines").
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/ContactReceiver.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Light;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class VX_GamePlay_Handler;
class VX_TrafficPooling_Manager;

class VX_TrafficCar_Handler : public engine::Behaviour, public engine::ContactReceiver {
public:
    enum class ChangingLines { Straight = 0, Right = 1, Left = 2 };
    enum class SignalsOn { Off = 0, Right = 1, Left = 2, All = 3 };

    /// The run controller and the pool, looked up on first use.
    VX_GamePlay_Handler* VX_GamePlayHandler();
    VX_TrafficPooling_Manager* VX_TrafficPooling();

    engine::Ref<engine::Rigidbody> rigid;
    bool immobilized = false;
    /// The solid box; when the template sets none, the first box among the children.
    engine::Ref<engine::BoxCollider> bodyCollider;
    engine::Ref<engine::BoxCollider> triggerCollider;
    ChangingLines changingLines = ChangingLines::Straight;
    /// Index into the pool's lanes, 0 the leftmost.
    int currentLine = 0;
    /// Top speed of this placement, units per second.
    float maximumSpeed = 10.0f;
    /// The template's top speed.
    float _maximumSpeed = 10.0f;
    float desiredSpeed = 0.0f;
    /// Distance to the traffic vehicle in front; 50 when nothing is known.
    float distance = 50.0f;
    engine::Quaternion steeringAngle = engine::IdentityRotation();
    std::vector<engine::Ref<engine::Transform>> wheelModels;
    float wheelRotation = 0.0f;
    std::vector<engine::Ref<engine::Light>> headLights;
    std::vector<engine::Ref<engine::Light>> brakeLights;
    std::vector<engine::Ref<engine::Light>> signalLights;
    bool headlightsOn = false;
    bool brakingOn = false;
    SignalsOn signalsOn = SignalsOn::Off;
    float signalTimer = 0.0f;
    /// Seconds since the last placement.
    float spawnProtection = 0.0f;
    engine::AudioClipPtr engineSound;
    engine::Ref<engine::AudioSource> engineSoundSource;
    /// The body panels and the paints they take: each placement draws the next
    /// paint from a sequence of the vehicle's own, so the game's seeded random
    /// stream is untouched and two cars of a model seldom match.
    std::vector<engine::Ref<engine::MeshRenderer>> paintedParts;
    std::vector<engine::Color> paints;
    /// Its place in the pool (set by the pool), which seeds that sequence: the same
    /// in every launch, however many objects the launch made before the run.
    uint32_t poolIndex = 0;

    /// Reset for a fresh drive after the pool put the vehicle down.
    void OnReAligned();
    /// Forgets the vehicle in front, so a free road lets it speed up again.
    void SpeedUp();
    /// Starts a lane change to a random side unless one is under way.
    void ChangeLines();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void BuildTrigger();
    void Lights(float dt);
    void Wheels(float dt);
    void LaneChange();
    void Timers(float dt);

    engine::Ref<VX_GamePlay_Handler> VX_GamePlayHandlerInstance;
    engine::Ref<VX_TrafficPooling_Manager> VX_TrafficPoolingInstance;
    // The every-4-seconds SpeedUp and the lane-change clock. They are kept here
    // rather than as timed sequences so that a vehicle the pool hides for a while
    // keeps them when it comes back.
    float speedUpTimer_ = 0.0f;
    float changeLinesTimer_ = 0.0f;
    float changeLinesPeriod_ = 0.0f;
    uint32_t placements_ = 0;
};

}  // namespace game
