// FirstPersonViewpoint: marks where the rider's eyes are on a bike model. The
// gameplay camera sits on it every frame; the vehicle package finds it among
// the bike's children.
#pragma once

#include "engine/core/Component.h"

namespace sdk {

class FirstPersonViewpoint final : public engine::Component {};

}  // namespace sdk
