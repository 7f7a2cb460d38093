// VX_ModApplier: the upgrades of one bike, on every bike template. At creation
// it reads the bike's stored upgrades (speed, handling and brake levels, paint,
// wheels, siren, nitrous, turbo) under its object's name; every time it is
// enabled it puts them on the bike — top speed, steering and braking raised
// towards the bike's upgrade limits by level / 5, the paint on the body, the
// chosen wheels, the siren, the boosts switched on in the bike controller —
// and writes all of its keys back, so they exist once a bike has been spawned.
// The garage's upgrade shop changes its values after a purchase and calls
// Apply(); the run state reads `isSirenAttached` for the horn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Transform;
class MeshRenderer;
class PreferenceBatch;
class Prefab;
}  // namespace engine

namespace sdk {
class BikeController;
class WheelCollider;
}  // namespace sdk

namespace game {

class VX_ModApplier : public engine::Behaviour {
public:
    static constexpr int kMaxLevel = 5;
    /// `wheelIndex` when no wheel was chosen: the bike keeps its own.
    static constexpr int kNoWheel = -1;
    /// The name of the materials the paint goes on; the bike's builders give it to the
    /// surfaces painted in the bike's body colour.
    static constexpr const char* kBodyPaint = "BodyPaint";

    // Set on the template.
    /// Steering and braking at level 0 (0..1, as the bike controller takes them).
    float highwaySteeringHelper = 0.5f;
    float highwayBrakingHelper = 0.5f;
    /// What level 5 reaches: top speed in km/h, steering and braking 0..1.
    float maxUpgradeSpeed = 120.0f;
    float maxUpgradeHandling = 0.5f;
    float maxUpgradeBrake = 0.5f;
    /// Whether the bike takes a paint at all; without it the stored colour is not read.
    bool applyBodyColor = true;
    /// The bike's own paint, which its body shows while the colour is the game-wide
    /// default.
    engine::Color stockBodyColor = engine::Color::White();
    /// What a bought siren is made from, under the bike.
    const engine::Prefab* sirenTemplate = nullptr;

    // The upgrades, read at creation.
    int speedLevel = 0;
    int handlingLevel = 0;
    int brakeLevel = 0;
    engine::Color bodyColor = engine::Color::White();
    bool isSirenPurchased = false;
    bool isSirenAttached = false;
    bool isNOSPurchased = false;
    bool isTurboPurchased = false;
    /// Index into the wheel list, or kNoWheel.
    int wheelIndex = kNoWheel;

    // What Apply() gave the bike.
    float maxSpeed = 0.0f;
    float highwaySteering = 0.0f;
    float highwayBraking = 0.0f;
    /// The siren on the bike once bought.
    engine::Ref<engine::GameObject> siren;
    /// The surfaces the paint goes on (those of kBodyPaint, found at creation).
    std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers;

    /// The bike's stored name: its object's.
    const std::string& bikeName() const;
    /// Top speed, steering and braking at a level of each, from the values at creation.
    float SpeedAt(int level) const;
    float SteeringAt(int level) const;
    float BrakingAt(int level) const;
    float baseMaxSpeed() const { return baseMaxSpeed_; }

    /// The stored upgrades together, to put back a change that could not be stored.
    struct Upgrades {
        int speedLevel, handlingLevel, brakeLevel;
        engine::Color bodyColor;
        bool isSirenPurchased, isSirenAttached, isNOSPurchased, isTurboPurchased;
        int wheelIndex;
    };
    Upgrades upgrades() const;
    void SetUpgrades(const Upgrades& u);

    /// Puts the values on the bike (controller, paint, wheels, siren, boosts).
    void Apply();
    /// Adds every key to `batch` whose stored value differs from the component's.
    void WriteTo(engine::PreferenceBatch& batch) const;
    /// Switches the siren on or off and stores it.
    void SetSirenAttached(bool on);

    /// The text form of a colour in the ownership keys: "RGBA(1.000, 0.000, 0.000, 1.000)".
    static std::string ColorText(engine::Color c);
    /// The largest half size of the box around every mesh under `model`, measured in
    /// the space of `wheel`: the radius of a wheel made of those meshes.
    static float WheelRadius(const engine::GameObject& model, const engine::Transform& wheel);
    /// A level in 0..5, the nearest when stored outside.
    static int ValidLevel(int level);
    /// A stored wheel index: itself within a list of `count`, the nearest entry outside
    /// it, kNoWheel for an empty list.
    static int ValidWheel(int index, int count);

    void Awake() override;
    void OnEnable() override;

private:
    void Read();
    void ApplyPaint();
    void ApplyWheel();
    void ApplySiren();

    engine::Ref<sdk::BikeController> controller_;
    float baseMaxSpeed_ = 0.0f;
    std::string name_;
    /// The wheel on the bike now: kNoWheel while it has its own.
    int wheelApplied_ = kNoWheel;
    /// The bike model's own wheels, found at creation: hidden while another wheel is
    /// fitted and shown again, as they were, when the stock wheel is chosen.
    struct OwnWheel {
        engine::Ref<sdk::WheelCollider> collider;
        engine::Ref<engine::Transform> model;
        float radius = 0.0f;
    };
    std::vector<OwnWheel> ownWheels_;
};

}  // namespace game
