// VX_RoadPooling_Manager: the road segment pool of the gameplay scene. The
// player's stuck check only asks whether the scene has one, so that is all
// there is yet: measuring the segments, laying the chain and recycling it
// ahead of the camera come with the road work.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class VX_RoadPooling_Manager : public engine::Behaviour {};

}  // namespace game
