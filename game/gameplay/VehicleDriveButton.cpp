/*
 * Turns pointer presses, releases and being disabled into the held state of one button on the
 * current vehicle, doing nothing while there is none.
 */
#include "game/gameplay/VehicleDriveButton.h"

namespace game {

void VehicleDriveButton::Hold(bool held) const {
    if (sdk::VehiclePhysics* vehicle = sdk::VehiclePhysics::Current())
        vehicle->SetButton(button, held);
}

void VehicleDriveButton::OnPointerDown(const engine::PointerEventData&) {
    Hold(true);
}

void VehicleDriveButton::OnPointerUp(const engine::PointerEventData&) {
    Hold(false);
}

void VehicleDriveButton::OnDisable() {
    Hold(false);
}

}  // namespace game
