// EngineBikeInput: the vehicle package's default input source, reading the
// keyboard, the accelerometer and the game pad through engine/input.
#pragma once

#include "sdk/vehicle/BikeInputSource.h"

namespace sdk {

class EngineBikeInput final : public BikeInputSource {
public:
    Reading Read() const override;
    bool KeyDown(engine::KeyCode key) const override;
};

}  // namespace sdk
