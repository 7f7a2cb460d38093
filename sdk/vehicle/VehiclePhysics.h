// VehiclePhysics: the vehicle package's system object and facade. Whoever
// builds the engine makes one (after the Runtime); while it lives it is
// Current(). It holds the package settings and tuning, the active player
// vehicle, the on-screen driving buttons, where device input comes from and
// the angle function the game installs for the steering handling.
//
// The static operations are what the game calls: spawn a bike from its
// template, make it controllable, start its engine, find controllers.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "sdk/vehicle/BikeInputSource.h"
#include "sdk/vehicle/BikeTuning.h"
#include "sdk/vehicle/VehicleSettings.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace sdk {

class BikeController;

class VehiclePhysics {
public:
    enum class Button { Left, Right, Throttle, Brake, Nitro, Turbo, Count };
    /// Signed turn in degrees about the vertical axis from rotation a to b.
    using AngleFunction = float (*)(const engine::Quaternion& a, const engine::Quaternion& b);

    explicit VehiclePhysics(BikeTuning tuning = {});
    ~VehiclePhysics();
    VehiclePhysics(const VehiclePhysics&) = delete;
    VehiclePhysics& operator=(const VehiclePhysics&) = delete;

    static VehiclePhysics* Current();
    /// The current package's tuning, or the defaults when there is none.
    static const BikeTuning& CurrentTuning();

    VehicleSettings settings;
    const BikeTuning& tuning() const { return tuning_; }
    void SetTuning(BikeTuning tuning);

    /// Device input; null goes back to the package's own (engine/input).
    void SetInputSource(BikeInputSource* source);
    const BikeInputSource& inputSource() const;
    /// The on-screen driving buttons, pressed and released by the UI.
    void SetButton(Button button, bool held);
    bool button(Button button) const { return buttons_[static_cast<size_t>(button)]; }
    /// Steering wheel or on-screen joystick, -1 to 1 (schemes 2 and 3).
    void SetSteerAxis(float value);
    float steerAxis() const { return steerAxis_; }

    void SetAngleFunction(AngleFunction f) { angle_ = f; }
    float CalculateAngle(const engine::Quaternion& a, const engine::Quaternion& b) const;

    // --- the package's operations -------------------------------------------

    /// A copy of the bike template at a position and rotation. The flags are set
    /// before the copy's components wake up. Logs and returns null when the
    /// template carries no BikeController on its root.
    static BikeController* Spawn(const engine::Prefab& bikeTemplate,
                                 const engine::Vector3& position,
                                 const engine::Quaternion& rotation, bool registerAsPlayerVehicle,
                                 bool isControllable, bool isEngineRunning);
    static void SetControl(BikeController& bike, bool isControllable);
    static void StartEngine(BikeController& bike);
    /// On the object or one of its parents.
    static BikeController* FindController(const engine::GameObject& object);
    /// The first active one in the loaded scenes.
    static BikeController* FindInScene();
    static BikeController* ActivePlayerVehicle();
    static void RegisterPlayerVehicle(BikeController* bike);
    static engine::Transform* FindViewpoint(const engine::GameObject& bike);
    /// The camera-switch key went down this frame.
    static bool CameraSwitchPressed();

private:
    static VehiclePhysics* current_;
    BikeTuning tuning_;
    std::unique_ptr<BikeInputSource> ownInput_;
    BikeInputSource* input_ = nullptr;
    std::array<bool, static_cast<size_t>(Button::Count)> buttons_{};
    float steerAxis_ = 0.0f;
    AngleFunction angle_ = nullptr;
    engine::Ref<BikeController> player_;
};

}  // namespace sdk
