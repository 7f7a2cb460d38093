// BikeController: drives the player's bike on the highway. It sits on the
// bike's root object next to its Rigidbody. Each frame it turns the player's
// input (keys, on-screen buttons, tilt, game pad; see VehiclePhysics) into
// smoothed steer, throttle and brake inputs; each fixed step it pulls the
// bike up to its top speed, brakes it, and carries it across the lanes while
// keeping it upright and its heading within a few degrees of the road (the
// rider's lean is drawn elsewhere). It does not hold a minimum speed.
//
// The game reads `speed` (km/h), `COM` and the input and light flags, and
// writes `canControl`, `engineRunning`, the inputs, `direction` and the
// lights; it hands in top speed, handling and braking from the bike list and
// switches the nitrous and turbo on when the bike has them (`useNOS`,
// `useTurbo`). Each fires from its key or on-screen button for a few seconds
// of extra speed and pull, then recharges (BikeBoost).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "sdk/vehicle/BikeBoost.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace sdk {

class BikeController final : public engine::Behaviour {
public:
    // What the bike can do: top speed in km/h, steering and braking 0..1.
    float maxSpeed = 120.0f;
    float handling = 0.5f;
    float braking = 0.5f;

    /// The player's input drives the bike only while set.
    bool canControl = false;
    /// Without a running engine there is no pull, only brakes and resistance.
    bool engineRunning = false;
    /// Smoothed inputs: steer -1 (left) to 1 (right), throttle and brake 0 to 1.
    float steerInput = 0.0f;
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    /// 1 forward, -1 reverse.
    int direction = 1;
    bool highBeamHeadLightsOn = false;
    bool lowBeamHeadLightsOn = false;
    /// Speed over the ground in km/h, updated every step and frame.
    float speed = 0.0f;
    /// The centre-of-mass marker (the child "COM"; made when the model has none).
    engine::Ref<engine::Transform> COM;
    /// The road's direction; the heading limit is measured from it.
    engine::Quaternion roadRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// The bike has nitrous or a turbo fitted; only a fitted boost fires.
    bool useNOS = false;
    bool useTurbo = false;
    /// The two boosts' state (charge, running), read by their look and sound.
    const BikeBoost& nos() const { return nos_; }
    const BikeBoost& turbo() const { return turbo_; }
    /// Fires the boost when it is fitted and ready, as its key or button does, while
    /// the player has control; true when it started.
    bool FireNOS();
    bool FireTurbo();
    /// Both boosts full and not running.
    void ResetBoosts();
    /// The top speed now, km/h: `maxSpeed` plus what a running boost adds.
    float topSpeedNow() const;

    void SetPerformance(float topSpeedKmh, float handling01, float braking01);
    void StartEngine();
    void KillEngine();

    engine::Rigidbody* rigid() const;
    /// The first-person viewpoint among the bike's children, or null.
    engine::Transform* viewpoint() const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadInputs(float dt);
    void ReadBoosts();
    void Drive(float dt);

    engine::Ref<engine::Rigidbody> rigid_;
    float standstillBrakeTime_ = 0.0f;
    BikeBoost nos_;
    BikeBoost turbo_;
    // The on-screen boost buttons fire as they are pressed, not while held.
    bool nosButtonHeld_ = false;
    bool turboButtonHeld_ = false;
};

}  // namespace sdk
