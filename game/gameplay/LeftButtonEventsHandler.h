// LeftButtonEventsHandler: on the on-screen left steering button; holds the
// rider pose's Left flag while the button is pressed.
#pragma once

#include "game/gameplay/PoseButtonEventsHandler.h"

namespace game {

class LeftButtonEventsHandler final : public PoseButtonEventsHandler {
public:
    LeftButtonEventsHandler() : PoseButtonEventsHandler(/*left=*/true) {}
};

}  // namespace game
