/*
 * Turns pointer events into one side's flag, written to the handlebar and tilt components together
 * so that they agree.
 */
#include "game/gameplay/PoseButtonEventsHandler.h"

#include "game/gameplay/BikeHandleRotationController.h"
#include "game/gameplay/BikeTiltHandler.h"

namespace game {

void PoseButtonEventsHandler::Hold(bool held) const {
    if (left_) {
        BikeHandleRotationController::Left = BikeTiltHandler::Left = held;
    } else {
        BikeHandleRotationController::Right = BikeTiltHandler::Right = held;
    }
}

void PoseButtonEventsHandler::OnPointerDown(const engine::PointerEventData&) {
    Hold(true);
}

void PoseButtonEventsHandler::OnPointerUp(const engine::PointerEventData&) {
    Hold(false);
}

void PoseButtonEventsHandler::OnDisable() {
    // A button switched off while pressed may get no pointer up, which would leave its side held.
    Hold(false);
}

}  // namespace game
