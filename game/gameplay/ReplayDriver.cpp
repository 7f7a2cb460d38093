/*
 * Each Update passes the turn to the current playback, if there is one.
 */
#include "game/gameplay/ReplayDriver.h"

#include "game/gameplay/ReplayPlayback.h"

namespace game {

void ReplayDriver::Update() {
    if (ReplayPlayback* playback = ReplayPlayback::Current()) playback->ClicksInUpdate();
}

}  // namespace game
