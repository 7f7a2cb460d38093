// VX_CalculateAngleScript: the signed turn about the vertical axis between two
// rotations. The vehicle package's steering handling calls it through the
// angle hook the game installs at start-up.
#pragma once

#include "engine/math/MathTypes.h"

namespace game {

class VX_CalculateAngleScript {
public:
    /// Degrees in -180..180: positive turns right (towards +x from +z).
    static float CalculateAngle(const engine::Quaternion& a, const engine::Quaternion& b);
};

}  // namespace game
