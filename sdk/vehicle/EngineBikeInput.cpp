/*
 * Samples keyboard, accelerometer and game pad into one Reading, taking the driving keys from the
 * current VehiclePhysics on each call, so rebound keys count from the next read.
 */
#include "sdk/vehicle/EngineBikeInput.h"

#include "engine/input/Input.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace sdk {

using engine::Input;
using engine::KeyCode;

namespace {

bool AnyHeld(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys)
        if (Input::GetKey(k)) return true;
    return false;
}

}  // namespace

BikeInputSource::Reading EngineBikeInput::Read() const {
    Reading r;
    const VehiclePhysics* v = VehiclePhysics::Current();
    static const VehicleSettings::DriveKeys kDefaults;
    // With no VehiclePhysics the default keys stand in; they are static so that this reference can
    // bind to them without a copy.
    const VehicleSettings::DriveKeys& keys = v ? v->settings.keys : kDefaults;
    r.throttleKey = AnyHeld(keys.throttle);
    r.brakeKey = AnyHeld(keys.brake);
    r.leftKey = AnyHeld(keys.left);
    r.rightKey = AnyHeld(keys.right);
    r.tiltX = Input::acceleration().x;
    r.stick = Input::gamepadAxes();
    r.triggers = Input::gamepadTriggers();
    return r;
}

bool EngineBikeInput::KeyDown(KeyCode key) const {
    return Input::GetKeyDown(key);
}

}  // namespace sdk
