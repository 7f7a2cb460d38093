#include "sdk/vehicle/BikeController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace sdk {

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kKmhPerMps = 3.6f;

const BikeTuning& Tuning() {
    return VehiclePhysics::CurrentTuning();
}

// Moves an input towards its target, faster when letting go than when pressing.
float Smooth(float current, float target, float pressRate, float releaseRate, float dt) {
    const bool releasing = std::fabs(target) < std::fabs(current) || target * current < 0.0f;
    return Mathf::MoveTowards(current, target, (releasing ? releaseRate : pressRate) * dt);
}

// Changes a speed by `delta` without letting resistance or brakes push it past zero.
float Resist(float v, float decel, float dt) {
    if (v > 0.0f) return std::max(0.0f, v - decel * dt);
    if (v < 0.0f) return std::min(0.0f, v + decel * dt);
    return 0.0f;
}

}  // namespace

void BikeController::SetPerformance(float topSpeedKmh, float handling01, float braking01) {
    maxSpeed = std::max(1.0f, topSpeedKmh);
    handling = Mathf::Clamp01(handling01);
    braking = Mathf::Clamp01(braking01);
}

bool BikeController::FireNOS() {
    nos_.fitted = useNOS;
    return canControl && nos_.Fire(Tuning().nos);
}

bool BikeController::FireTurbo() {
    turbo_.fitted = useTurbo;
    return canControl && turbo_.Fire(Tuning().turbo);
}

void BikeController::ResetBoosts() {
    nos_.Reset();
    turbo_.Reset();
}

float BikeController::topSpeedNow() const {
    const BikeTuning& t = Tuning();
    return maxSpeed + (nos_.active() ? t.nos.topSpeedGain : 0.0f) +
           (turbo_.active() ? t.turbo.topSpeedGain : 0.0f);
}

void BikeController::StartEngine() {
    engineRunning = true;
}

void BikeController::KillEngine() {
    engineRunning = false;
}

engine::Rigidbody* BikeController::rigid() const {
    return rigid_.get();
}

engine::Transform* BikeController::viewpoint() const {
    return VehiclePhysics::FindViewpoint(gameObject());
}

void BikeController::Awake() {
    auto* rb = GetComponent<engine::Rigidbody>();
    if (!rb) {
        engine::Log::Error("BikeController on \"" + name() +
                           "\" needs a Rigidbody on the same object");
        return;
    }
    rigid_ = rb;
    const BikeTuning& t = Tuning();
    rb->SetMass(t.mass);
    rb->SetDrag(0.0f);  // resistance is modelled here
    rb->SetAngularDrag(t.angularDrag);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                       engine::RigidbodyConstraints::FreezeRotationZ);
    // The controller is the tyres: the body itself slides on the road without drag.
    std::vector<engine::Collider*> colliders;
    gameObject().GetComponentsInChildren<engine::Collider>(colliders, true);
    for (engine::Collider* c : colliders) {
        if (!c->isTrigger()) c->SetFriction(0.0f);
    }
    if (!COM) {
        engine::Transform* marker = transform().Find("COM");
        if (!marker) {
            marker = &engine::GameObject::Create({.name = "COM",
                                                  .parent = &transform(),
                                                  .position = Vector3(0, t.centreOfMassHeight, 0)})
                          .transform();
        }
        COM = marker;
    }
    rb->SetCenterOfMass(COM->localPosition());
}

void BikeController::Update() {
    ReadInputs(engine::Time::deltaTime());
    ReadBoosts();
    if (auto* rb = rigid_.get()) speed = glm::length(rb->velocity()) * kKmhPerMps;
}

void BikeController::ReadInputs(float dt) {
    const BikeTuning& t = Tuning();
    float steer = 0.0f;
    float throttle = 0.0f;
    float brake = 0.0f;
    const VehiclePhysics* v = VehiclePhysics::Current();
    if (canControl && v) {
        using Button = VehiclePhysics::Button;
        using Scheme = VehicleSettings::MobileController;
        const BikeInputSource::Reading in = v->inputSource().Read();
        // Keys and the game pad always count; the on-screen buttons too when held. The
        // pad's stick steers (forward and back also throttle and brake) and its right
        // and left triggers throttle and brake, each past its dead zone.
        const engine::Vector2 stick = Mathf::RadialDeadZone(in.stick, t.stickDeadZone);
        const float brakeTrigger = Mathf::DeadZone(in.triggers.x, t.triggerDeadZone);
        const float throttleTrigger = Mathf::DeadZone(in.triggers.y, t.triggerDeadZone);
        steer = (in.rightKey ? 1.0f : 0.0f) - (in.leftKey ? 1.0f : 0.0f) + stick.x;
        steer += (v->button(Button::Right) ? 1.0f : 0.0f) - (v->button(Button::Left) ? 1.0f : 0.0f);
        throttle = std::max({in.throttleKey ? 1.0f : 0.0f,
                             v->button(Button::Throttle) ? 1.0f : 0.0f, stick.y, throttleTrigger});
        brake = std::max({in.brakeKey ? 1.0f : 0.0f, v->button(Button::Brake) ? 1.0f : 0.0f,
                          -stick.y, brakeTrigger});
        if (v->settings.controllerType == VehicleSettings::ControllerType::Mobile) {
            const Scheme scheme = v->settings.mobileController;
            if (scheme == Scheme::Gyro && std::fabs(in.tiltX) > t.tiltDeadZone) {
                steer += (in.tiltX - std::copysign(t.tiltDeadZone, in.tiltX)) * t.tiltSensitivity;
            } else if (scheme == Scheme::SteeringWheel || scheme == Scheme::Joystick) {
                steer += v->steerAxis();
            }
        }
        steer = Mathf::Clamp(steer, -1.0f, 1.0f);
        throttle = Mathf::Clamp01(throttle);
        brake = Mathf::Clamp01(brake);
    }
    steerInput = Smooth(steerInput, steer, t.steerRate, t.steerReturnRate, dt);
    throttleInput = Smooth(throttleInput, throttle, t.throttleRate, t.throttleReleaseRate, dt);
    brakeInput = Smooth(brakeInput, brake, t.brakeRate, t.brakeReleaseRate, dt);
}

void BikeController::ReadBoosts() {
    const VehiclePhysics* v = VehiclePhysics::Current();
    if (!v) return;
    using Button = VehiclePhysics::Button;
    const BikeTuning& t = Tuning();
    const bool nosButton = v->button(Button::Nitro);
    const bool turboButton = v->button(Button::Turbo);
    // Nothing fires while the game stands still (a pause, where Shift+Tab walks the
    // menu's buttons): the boost would only start running once the game goes on.
    const bool running = engine::Time::timeScale() > 0.0f;
    if (running && ((nosButton && !nosButtonHeld_) || v->inputSource().KeyDown(t.nosKey)))
        FireNOS();
    if (running && ((turboButton && !turboButtonHeld_) || v->inputSource().KeyDown(t.turboKey)))
        FireTurbo();
    nosButtonHeld_ = nosButton;
    turboButtonHeld_ = turboButton;
}

void BikeController::FixedUpdate() {
    Drive(engine::Time::fixedDeltaTime());
}

void BikeController::Drive(float dt) {
    engine::Rigidbody* rb = rigid_.get();
    if (!rb || rb->isKinematic()) return;
    const BikeTuning& t = Tuning();
    const Vector3 roadForward = roadRotation * engine::Vectors::forward;
    const Vector3 roadRight = roadRotation * engine::Vectors::right;
    const Vector3 v = rb->velocity();
    float along = glm::dot(v, roadForward);
    float across = glm::dot(v, roadRight);
    const float up = v.y;
    nos_.fitted = useNOS;
    turbo_.fitted = useTurbo;
    nos_.Step(dt, t.nos);
    turbo_.Step(dt, t.turbo);
    const float baseTop = maxSpeed / kKmhPerMps;
    const float top = topSpeedNow() / kKmhPerMps;
    const float throttle = engineRunning ? Mathf::Clamp01(throttleInput) : 0.0f;
    // A running boost pulls on top of the engine, up to the top speed it lifts.
    const float boostPull = (nos_.active() ? t.nos.acceleration : 0.0f) +
                            (turbo_.active() ? t.turbo.acceleration : 0.0f);
    const float brake = Mathf::Clamp01(brakeInput);
    const float brakeDecel = Mathf::Lerp(t.brakeDecelerationMin, t.brakeDecelerationMax, braking);

    // Reverse needs the brake held at a standstill for a moment; throttle ends it.
    if (direction == 1 && brake > 0.5f && throttle < 0.1f && std::fabs(along) < 0.5f) {
        standstillBrakeTime_ += dt;
        if (standstillBrakeTime_ >= t.reverseEngageDelay && engineRunning) direction = -1;
    } else {
        standstillBrakeTime_ = 0.0f;
    }
    if (direction == -1 && throttle > 0.1f && along > -0.5f) direction = 1;

    if (direction == 1) {
        if (along < top) {
            const float pull = t.AccelerationAt(along / baseTop) + boostPull;
            along = std::min(top, along + throttle * pull * dt);
        }
        if (along > 0.0f) along = Resist(along, brake * brakeDecel, dt);
    } else {
        const float reverseTop = t.reverseMaxSpeed / kKmhPerMps;
        if (engineRunning && -along < reverseTop)
            along = std::max(-reverseTop, along - brake * t.reverseAcceleration * dt);
        if (along < 0.0f) along = Resist(along, throttle * brakeDecel, dt);
    }
    // The pull curve is what is left after resistance at full throttle, so the bike
    // does reach its top speed; letting go, it coasts down.
    along =
        Resist(along, (1.0f - throttle) * (t.rollingResistance + t.airDrag * along * along), dt);
    if (along > top) along = std::max(top, along - t.overspeedDeceleration * dt);

    // Across the road: towards the steered sideways speed, less of it when slow.
    const float steerScale = Mathf::Clamp01(std::fabs(along) * kKmhPerMps / t.fullSteerSpeed);
    const float wanted =
        steerInput * Mathf::Lerp(t.lateralSpeedMin, t.lateralSpeedMax, handling) * steerScale;
    across = Mathf::MoveTowards(across, wanted, t.lateralAcceleration * dt);

    // Heading: turned towards the travel, never more than the limit off the road.
    const float travelYaw = std::atan2(across, std::max(std::fabs(along), 1.0f)) * Mathf::Rad2Deg;
    const float targetYaw =
        Mathf::Clamp(travelYaw * static_cast<float>(direction), -t.yawLimit, t.yawLimit);
    const VehiclePhysics* vp = VehiclePhysics::Current();
    const engine::Quaternion rotation = transform().rotation();
    const float yaw =
        vp ? vp->CalculateAngle(roadRotation, rotation)
           : Mathf::DeltaAngle(0.0f,
                               engine::Quat::ToEuler(glm::inverse(roadRotation) * rotation).y);
    float turn = Mathf::DeltaAngle(yaw, targetYaw) * Mathf::Deg2Rad * t.yawResponse;
    if (std::fabs(yaw) > t.yawLimit && turn * yaw > 0.0f) turn = 0.0f;

    rb->SetVelocity(roadForward * along + roadRight * across + Vector3(0, up, 0));
    rb->SetAngularVelocity(Vector3(0, turn, 0));
    speed = glm::length(rb->velocity()) * kKmhPerMps;
}

}  // namespace sdk
