// OnEvent_Vantry: a relay of its object's first activation, enabling,
// disabling and destruction to scene-wired calls (see LifecycleRelay). Screens
// and panels carry it to report themselves to VantryListener.
#pragma once

#include "game/analytics/LifecycleRelay.h"

namespace DRAV {

class OnEvent_Vantry : public LifecycleRelay {};

}  // namespace DRAV
