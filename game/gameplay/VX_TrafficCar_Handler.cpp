/*
 * Moves a pooled vehicle in two steps that share its fields. The frame step runs the timers, lamps
 * and wheels; the physics step turns the measured distance into a wanted speed, eases heading and
 * velocity, and lets the lane-change state choose the heading for the next physics step. Trigger
 * contacts write the distance and a timer puts it back to the clear value. A collision sets
 * immobilized, which ends steering and lets the speed run down until OnReAligned resets the
 * vehicle. Awake must run before the first OnReAligned, which uses the body and top speed stored
 * there.
 */
#include "game/gameplay/VX_TrafficCar_Handler.h"

#include <bit>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CreateAudioSourceScript.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"

namespace game {
namespace {

using Mode = VX_GamePlay_Handler::Mode;
using DayOrNight = VX_GamePlay_Handler::DayOrNight;

// Nothing known in front: the look-ahead distance reads 50, and a vehicle stands
// at 10 units or less behind another, running full speed from 60 units on.
constexpr float kClearDistance = 50.0f;
constexpr float kStandingDistance = 10.0f;
constexpr float kSpeedUpEvery = 4.0f;
constexpr float kSpawnProtection = 0.5f;
// Units short of the marker at which a change counts as done. The heading eases back only
// gradually, so the vehicle still drifts sideways after that.
constexpr float kLaneArrival = 0.5f;
constexpr float kLaneChangeYaw = 5.0f;

// Turns the direction and scales the length of `from` towards `to` (the vector
// form of a spherical interpolation).
engine::Vector3 SlerpVector(const engine::Vector3& from, const engine::Vector3& to, float t) {
    t = engine::Mathf::Clamp01(t);
    const float la = glm::length(from);
    const float lb = glm::length(to);
    // A zero vector has no direction to turn, so the blend is plainly linear. This covers a
    // vehicle starting from rest and the spin that FixedUpdate damps to zero.
    if (la < 1e-6f || lb < 1e-6f) return from + (to - from) * t;
    const engine::Vector3 a = from / la;
    const engine::Vector3 b = to / lb;
    const float cosine = engine::Mathf::Clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * t;
    // The part of b at right angles to a, which gives the plane of the turn. From (0, 0, 10) to
    // (10, 0, 0) at t = 0.5 the result lies at 45 degrees with length 10; a linear blend would
    // shrink it to about 7.1.
    engine::Vector3 side = b - a * cosine;
    const float sideLength = glm::length(side);
    engine::Vector3 direction;
    if (sideLength < 1e-6f) {
        direction = a;  // same or opposite directions: keep the heading, scale the length
    } else {
        side /= sideLength;
        direction = a * std::cos(angle) + side * std::sin(angle);
    }
    return direction * (la + (lb - la) * t);
}

float Towards(float current, float target, float fraction) {
    return current + (target - current) * fraction;
}

void SetLayerRecursively(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (engine::Transform* child : go.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace

VX_GamePlay_Handler* VX_TrafficCar_Handler::VX_GamePlayHandler() {
    if (!VX_GamePlayHandlerInstance) VX_GamePlayHandlerInstance = VX_GamePlay_Handler::Instance();
    return VX_GamePlayHandlerInstance.get();
}

VX_TrafficPooling_Manager* VX_TrafficCar_Handler::VX_TrafficPooling() {
    if (!VX_TrafficPoolingInstance)
        VX_TrafficPoolingInstance = VX_TrafficPooling_Manager::Instance();
    return VX_TrafficPoolingInstance.get();
}

void VX_TrafficCar_Handler::Awake() {
    rigid = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.get()) {
        body->SetDrag(1.0f);
        body->SetAngularDrag(4.0f);
        body->SetMaxAngularVelocity(2.5f);
    }
    // The lamps only glow: lit per vertex, lighting nothing.
    std::vector<engine::Light*> lamps;
    gameObject().GetComponentsInChildren(lamps, true);
    for (engine::Light* lamp : lamps) {
        lamp->renderMode = engine::LightRenderMode::ForceVertex;
        lamp->cullingMask = 0;
    }
    distance = kClearDistance;
    // Looked up before BuildTrigger adds another box under this object, so the search cannot pick
    // the trigger.
    if (!bodyCollider)
        bodyCollider = gameObject().GetComponentInChildren<engine::BoxCollider>(true);
    BuildTrigger();

    VX_GamePlay_Handler* controller = VX_GamePlayHandler();
    headlightsOn = controller && (controller->dayOrNight == DayOrNight::Night ||
                                  controller->dayOrNight == DayOrNight::Rainy);

    engine::AudioSource* source = VX_CreateAudioSourceScript::NewAudioSource(
        gameObject(), "Engine Sound", 2.0f, 5.0f, 1.0f, engineSound, true, true, false);
    source->pitch = 1.5f;
    engineSoundSource = source;

    if (engine::Rigidbody* body = rigid.get()) {
        // Leaves movement in the ground plane and yaw, the one rotation lane changes need; a bump
        // cannot lift or tip the vehicle.
        body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                             engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationZ);
    }
    // Kept because OnReAligned overwrites maximumSpeed. Drawing from the previous draw instead
    // would let the top speed grow with the placements: from 10 to at most 15, then to at most
    // 22.5.
    _maximumSpeed = maximumSpeed;

    // An empty mask has no bit to find: countr_zero would return 32, past the mask's last bit. A
    // mask of 8 gives layer 3.
    if (const GameData* data = GameData::Current(); data && data->settings.trafficCarsLayer != 0) {
        // The traffic layer is the one bit set in the traffic mask.
        const int trafficLayer = std::countr_zero(data->settings.trafficCarsLayer);
        SetLayerRecursively(gameObject(), trafficLayer);
        // Has to follow the recursive call, which also puts the look-ahead box in the traffic
        // layer. A negative result leaves the box there.
        const int volumeLayer = engine::Layers::NameToLayer("TrafficCarVolume");
        if (triggerCollider && volumeLayer >= 0)
            triggerCollider->gameObject().SetLayer(volumeLayer);
    }
}

void VX_TrafficCar_Handler::BuildTrigger() {
    engine::BoxCollider* body = bodyCollider.get();
    if (!body) return;
    engine::Transform& bodyTransform = body->transform();
    engine::GameObject& volume = engine::GameObject::Create("TriggerVolume", nullptr);
    volume.transform().SetPositionAndRotation(body->bounds().center, bodyTransform.rotation());
    volume.transform().SetParent(&transform(), true);
    volume.transform().SetLocalScale(bodyTransform.localScale());
    const engine::Vector3 size = body->size();
    const engine::Vector3 centre = body->center();
    auto& trigger = volume.AddComponent<engine::BoxCollider>(size, centre, true);
    // Half again as wide as the body, reaching from its rear to three body lengths
    // in front of its nose.
    const float length = size.z * 4.0f;
    trigger.SetSize({size.x * 1.5f, size.y, length});
    // Shifts the longer box forward so that its rear face stays level with the body's. For a body
    // 4 long centred on z 0, the box is 16 long with its centre at 8 - 2 = 6, so it spans -2 to
    // 14, 12 units beyond the nose at 2.
    trigger.SetCenter({centre.x, 0.0f, centre.z + length * 0.5f - size.z * 0.5f});
    triggerCollider = trigger;
}

void VX_TrafficCar_Handler::Start() {
    speedUpTimer_ = kSpeedUpEvery;
    // The first delay and the later period are separate draws for each vehicle, so vehicles
    // started together do not all change lane together.
    changeLinesTimer_ = static_cast<float>(engine::Random::Range(15, 45));
    changeLinesPeriod_ = static_cast<float>(engine::Random::Range(15, 45));
    for (auto* list : {&headLights, &brakeLights, &signalLights}) {
        for (const auto& lamp : *list)
            if (lamp) lamp->renderMode = engine::LightRenderMode::ForceVertex;
    }
}

void VX_TrafficCar_Handler::Update() {
    const float dt = engine::Time::deltaTime();
    spawnProtection += dt;
    Timers(dt);
    Lights(dt);
    Wheels(dt);
}

void VX_TrafficCar_Handler::Timers(float dt) {
    speedUpTimer_ -= dt;
    if (speedUpTimer_ <= 0.0f) {
        // Adding the period instead of restarting the timer carries the overrun: from -0.1 the
        // next call is due in 3.9 seconds.
        speedUpTimer_ += kSpeedUpEvery;
        SpeedUp();
    }
    changeLinesTimer_ -= dt;
    if (changeLinesTimer_ <= 0.0f) {
        changeLinesTimer_ += changeLinesPeriod_;
        ChangeLines();
    }
}

void VX_TrafficCar_Handler::Lights(float dt) {
    signalTimer += dt;
    // Half a second lit, then dark until the timer restarts at one second. The lamps share one
    // timer, so hazard lights flash together.
    const float blink = signalTimer < 0.5f ? 1.0f : 0.0f;
    for (const auto& ref : signalLights) {
        engine::Light* lamp = ref.get();
        if (!lamp) continue;
        // The sign of the lamp's local x gives its side; a lamp at exactly 0 blinks only with the
        // hazard lights.
        const float x = lamp->transform().localPosition().x;
        bool blinking = false;
        switch (signalsOn) {
            case SignalsOn::Off:
                break;
            case SignalsOn::Left:
                blinking = x < 0.0f;
                break;
            case SignalsOn::Right:
                blinking = x > 0.0f;
                break;
            case SignalsOn::All:
                blinking = true;
                break;
        }
        lamp->intensity = blinking ? blink : 0.0f;
    }
    if (signalTimer >= 1.0f) signalTimer = 0.0f;

    // The share of the remaining gap closed in this frame, a fifth at 0.02 seconds. The cap stops
    // a slow frame from overshooting the target.
    const float rate = std::fmin(dt * 10.0f, 1.0f);
    for (const auto& ref : headLights) {
        if (engine::Light* lamp = ref.get())
            lamp->intensity = Towards(lamp->intensity, headlightsOn ? 1.0f : 0.0f, rate);
    }
    const float brakeTarget = brakingOn ? 1.0f : (headlightsOn ? 0.3f : 0.0f);
    for (const auto& ref : brakeLights) {
        if (engine::Light* lamp = ref.get())
            lamp->intensity = Towards(lamp->intensity, brakeTarget, rate);
    }
}

void VX_TrafficCar_Handler::Wheels(float dt) {
    for (const auto& ref : wheelModels) {
        // Kept within one turn so the angle does not lose precision on a long run.
        wheelRotation = std::fmod(wheelRotation + desiredSpeed * 20.0f * dt, 360.0f);
        if (engine::Transform* wheel = ref.get())
            wheel->SetLocalRotation(engine::Quat::Euler(wheelRotation, 0.0f, 0.0f));
    }
}

void VX_TrafficCar_Handler::FixedUpdate() {
    engine::Rigidbody* body = rigid.get();
    if (!body) return;
    const float step = engine::Time::fixedDeltaTime();
    if (immobilized) {
        desiredSpeed = Towards(desiredSpeed, 0.0f, std::fmin(step, 1.0f));
    } else {
        // The clear reading of 50 gives 0.8 of maximumSpeed, 35 gives half, and 10 or less gives
        // 0. Jumps in this value are smoothed by the velocity blend below.
        desiredSpeed =
            maximumSpeed * engine::Mathf::Clamp((distance - kStandingDistance) / 50.0f, 0.0f, 1.0f);
    }
    brakingOn = distance < kClearDistance;

    const VX_GamePlay_Handler* controller = VX_GamePlayHandler();
    const bool twoWay = controller && controller->mode == Mode::TwoWay;
    // steeringAngle is a world rotation around straight ahead, not relative to the vehicle.
    // Applied in TwoWay, it would turn the oncoming vehicles, placed at 180 degrees, round to face
    // the other way.
    if (!immobilized && !twoWay) {
        transform().SetRotation(
            engine::Quat::Lerp(transform().rotation(), steeringAngle, step * 3.0f));
    }
    body->SetVelocity(
        SlerpVector(body->velocity(), transform().forward() * desiredSpeed, step * 3.0f));
    body->SetAngularVelocity(
        SlerpVector(body->angularVelocity(), engine::Vector3(0.0f), step * 10.0f));
    if (!immobilized && !twoWay) LaneChange();
}

void VX_TrafficCar_Handler::LaneChange() {
    const VX_TrafficPooling_Manager* pool = VX_TrafficPooling();
    // No pool counts as zero lanes. Both range checks below then cancel the change before laneX
    // could touch the null pool.
    const int lanes = pool ? static_cast<int>(pool->lines.size()) : 0;
    auto laneX = [&](int lane) {
        const engine::Transform* marker = pool->lines[static_cast<size_t>(lane)].get();
        return marker ? marker->position().x : 0.0f;
    };
    const float x = transform().position().x;
    switch (changingLines) {
        case ChangingLines::Left:
            if (currentLine <= 0 || currentLine >= lanes) {
                changingLines = ChangingLines::Straight;
            } else if (x <= laneX(currentLine - 1) + kLaneArrival) {
                // The lane index moves on arrival, not at the start, so currentLine - 1 stays the
                // target throughout the change. With the target marker at x -2, arrival is at -1.5
                // or less.
                signalsOn = SignalsOn::Off;
                changingLines = ChangingLines::Straight;
                currentLine -= 1;
            } else {
                signalsOn = SignalsOn::Left;
                steeringAngle = engine::Quat::Euler(0.0f, -kLaneChangeYaw, 0.0f);
            }
            break;
        case ChangingLines::Right:
            if (currentLine >= lanes - 1 || currentLine < 0) {
                changingLines = ChangingLines::Straight;
            } else if (x >= laneX(currentLine + 1) - kLaneArrival) {
                signalsOn = SignalsOn::Off;
                changingLines = ChangingLines::Straight;
                currentLine += 1;
            } else {
                signalsOn = SignalsOn::Right;
                steeringAngle = engine::Quat::Euler(0.0f, kLaneChangeYaw, 0.0f);
            }
            break;
        case ChangingLines::Straight:
            steeringAngle = engine::IdentityRotation();
            break;
    }
}

void VX_TrafficCar_Handler::OnTriggerStay(engine::Collider& other) {
    // Only the look-ahead box's view of another vehicle's body counts: not triggers
    // (other vehicles' look-ahead boxes around this body), not this vehicle itself.
    if (other.isTrigger() || (rigid && other.attachedRigidbody() == rigid.get())) return;
    const GameData* data = GameData::Current();
    if (!data ||
        (data->settings.trafficCarsLayer & engine::Layers::MaskOf(other.gameObject().layer())) == 0)
        return;
    // Nothing here reacts to a contact ending, so the last value stays until another contact,
    // SpeedUp or OnReAligned replaces it.
    distance = glm::length(transform().position() - other.transform().position());
}

void VX_TrafficCar_Handler::OnCollisionEnter(const engine::Collision&) {
    // Contacts within half a second of a placement do not stop the vehicle.
    if (immobilized || spawnProtection < kSpawnProtection) return;
    signalsOn = SignalsOn::All;
    immobilized = true;
}

bool VX_TrafficCar_Handler::OnMessage(std::string_view name, const engine::MessageArg&) {
    if (name == "OnReAligned") {
        OnReAligned();
        return true;
    }
    if (name == "ChangeLines") {
        ChangeLines();
        return true;
    }
    return false;
}

// The vehicle is reused, so state left by its last drive has to be cleared here, and any new
// per-drive field needs its reset here too. desiredSpeed needs none: FixedUpdate derives it from
// distance again once immobilized is false.
void VX_TrafficCar_Handler::OnReAligned() {
    spawnProtection = 0.0f;
    immobilized = false;
    if (engine::Rigidbody* body = rigid.get()) {
        body->SetVelocity(engine::Vector3(0.0f));
        body->SetAngularVelocity(engine::Vector3(0.0f));
    }
    changingLines = ChangingLines::Straight;
    signalsOn = SignalsOn::Off;
    maximumSpeed = engine::Random::Range(_maximumSpeed, _maximumSpeed * 1.5f);
    distance = kClearDistance;
    if (!paints.empty()) {
        // A hash of the vehicle and its placement count: copies of one model that
        // come out together take different paints.
        uint32_t h = (poolIndex + 1u) * 2654435761u ^ (++placements_ * 40503u);
        // The shifts bring high bits down into the low ones, which decide the remainder below:
        // with four paints only the lowest two bits count. Unsigned overflow wraps and is well
        // defined.
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        const engine::Color& paint = paints[h % paints.size()];
        for (const auto& ref : paintedParts) {
            if (engine::MeshRenderer* part = ref.get()) part->tint = paint;
        }
    }
}

// If a vehicle is still in front, the next trigger contact writes the real distance again.
void VX_TrafficCar_Handler::SpeedUp() {
    distance = kClearDistance;
}

void VX_TrafficCar_Handler::ChangeLines() {
    if (changingLines != ChangingLines::Straight) return;
    // The side is not checked against the lanes here. LaneChange drops a choice with no lane on
    // that side, so a vehicle in an outer lane may stay put until the next request.
    changingLines = engine::Random::Range(0, 2) == 0 ? ChangingLines::Left : ChangingLines::Right;
}

}  // namespace game
