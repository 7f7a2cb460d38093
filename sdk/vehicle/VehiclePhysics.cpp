/*
 * Keeps one current vehicle system and routes the game's calls through it. The constructor makes
 * the object current, and the static operations reach its player vehicle, settings and input
 * through that pointer, falling back to null, false, default tuning or no action when there is
 * none. Input flows from a replaceable source, with the package's own as the fallback. Spawning
 * brackets the copy in a build so that its flags are set before its components wake.
 */
#include "sdk/vehicle/VehiclePhysics.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/EngineBikeInput.h"
#include "sdk/vehicle/FirstPersonViewpoint.h"

namespace sdk {

VehiclePhysics* VehiclePhysics::current_ = nullptr;

// The settings member is declared before tuning_, so it is copied from the parameter before the
// move takes the parameter's contents.
VehiclePhysics::VehiclePhysics(BikeTuning tuning)
    : settings(tuning.settings),
      tuning_(std::move(tuning)),
      ownInput_(std::make_unique<EngineBikeInput>()) {
    input_ = ownInput_.get();
    if (current_) engine::Log::Error("A second VehiclePhysics was made; the newest one is used");
    current_ = this;
}

VehiclePhysics::~VehiclePhysics() {
    // Only the current object clears the pointer, so destroying an older one leaves a newer one in
    // place.
    if (current_ == this) current_ = nullptr;
}

VehiclePhysics* VehiclePhysics::Current() {
    return current_;
}

const BikeTuning& VehiclePhysics::CurrentTuning() {
    static const BikeTuning kDefaults;
    return current_ ? current_->tuning() : kDefaults;
}

void VehiclePhysics::SetTuning(BikeTuning tuning) {
    // The public settings stay as they are: they were copied at construction and may have been
    // changed since.
    tuning_ = std::move(tuning);
}

void VehiclePhysics::SetInputSource(BikeInputSource* source) {
    // The caller keeps ownership of the source, which must outlive its use here; input_ itself is
    // never null.
    input_ = source ? source : ownInput_.get();
}

const BikeInputSource& VehiclePhysics::inputSource() const {
    return *input_;
}

void VehiclePhysics::SetButton(Button b, bool held) {
    // Count is the array's size, not a button, so it would index one past the end.
    if (b >= Button::Count) return;
    buttons_[static_cast<size_t>(b)] = held;
}

void VehiclePhysics::SetSteerAxis(float value) {
    steerAxis_ = engine::Mathf::Clamp(value, -1.0f, 1.0f);
}

float VehiclePhysics::CalculateAngle(const engine::Quaternion& a,
                                     const engine::Quaternion& b) const {
    if (angle_) return angle_(a, b);
    // Without the game's function: the same signed yaw difference, in -180..180.
    const engine::Vector3 fa = a * engine::Vectors::forward;
    const engine::Vector3 fb = b * engine::Vectors::forward;
    // Facing 170 degrees in a and -170 in b, the difference is -340, which DeltaAngle wraps to a
    // turn of 20.
    const float d = std::atan2(fb.x, fb.z) * engine::Mathf::Rad2Deg -
                    std::atan2(fa.x, fa.z) * engine::Mathf::Rad2Deg;
    return engine::Mathf::DeltaAngle(0.0f, d);
}

BikeController* VehiclePhysics::Spawn(const engine::Prefab& bikeTemplate,
                                      const engine::Vector3& position,
                                      const engine::Quaternion& rotation,
                                      bool registerAsPlayerVehicle, bool isControllable,
                                      bool isEngineRunning) {
    engine::Runtime& rt = engine::Runtime::Current();
    // Holding the build open: the flags are in place before anything on the copy wakes.
    rt.BeginBuild();
    engine::GameObject& copy = bikeTemplate.Instantiate(position, rotation);
    auto* bike = copy.GetComponent<BikeController>();
    if (bike) {
        bike->canControl = isControllable;
        bike->engineRunning = isEngineRunning;
        if (registerAsPlayerVehicle) RegisterPlayerVehicle(bike);
    }
    // The build is closed before the result is checked, so the failure path below cannot leave it
    // open.
    rt.EndBuild();
    if (!bike) {
        engine::Log::Error("Spawn: the template \"" + bikeTemplate.name() +
                           "\" has no BikeController");
        engine::World::Destroy(copy);
        return nullptr;
    }
    return bike;
}

void VehiclePhysics::SetControl(BikeController& bike, bool isControllable) {
    bike.canControl = isControllable;
}

void VehiclePhysics::StartEngine(BikeController& bike) {
    bike.StartEngine();
}

BikeController* VehiclePhysics::FindController(const engine::GameObject& object) {
    return object.GetComponentInParent<BikeController>();
}

BikeController* VehiclePhysics::FindInScene() {
    return engine::World::FindObjectOfType<BikeController>();
}

BikeController* VehiclePhysics::ActivePlayerVehicle() {
    return current_ ? current_->player_.get() : nullptr;
}

void VehiclePhysics::RegisterPlayerVehicle(BikeController* bike) {
    if (current_) current_->player_ = bike;
}

engine::Transform* VehiclePhysics::FindViewpoint(const engine::GameObject& bike) {
    auto* marker = bike.GetComponentInChildren<FirstPersonViewpoint>(true);
    return marker ? &marker->transform() : nullptr;
}

bool VehiclePhysics::CameraSwitchPressed() {
    // Asking input_ rather than the engine lets a replacement source supply this key too.
    return current_ && current_->input_->KeyDown(current_->settings.cameraSwitchKey);
}

}  // namespace sdk
