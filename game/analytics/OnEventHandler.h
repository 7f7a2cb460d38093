// OnEventHandler: the same relay as OnEvent_Vantry (see LifecycleRelay), under
// the name some screens carry it by.
#pragma once

#include "game/analytics/LifecycleRelay.h"

namespace DRAV {

class OnEventHandler : public LifecycleRelay {};

}  // namespace DRAV
