#include "sdk/vehicle/EngineBikeInput.h"

#include "engine/input/Input.h"

namespace sdk {

using engine::Input;
using engine::KeyCode;

BikeInputSource::Reading EngineBikeInput::Read() const {
    Reading r;
    r.throttleKey = Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow);
    r.brakeKey = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow) ||
                 Input::GetKey(KeyCode::Space);
    r.leftKey = Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow);
    r.rightKey = Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow);
    r.tiltX = Input::acceleration().x;
    r.stick = Input::gamepadAxes();
    return r;
}

bool EngineBikeInput::KeyDown(KeyCode key) const {
    return Input::GetKeyDown(key);
}

}  // namespace sdk
