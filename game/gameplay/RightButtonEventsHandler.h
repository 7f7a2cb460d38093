// RightButtonEventsHandler: on the on-screen right steering button; holds the
// rider pose's Right flag while the button is pressed.
#pragma once

#include "game/gameplay/PoseButtonEventsHandler.h"

namespace game {

class RightButtonEventsHandler final : public PoseButtonEventsHandler {
public:
    RightButtonEventsHandler() : PoseButtonEventsHandler(/*left=*/false) {}
};

}  // namespace game
