#include "game/gameplay/VX_Horn_Handler.h"

#include "engine/core/GameObject.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {

void VX_Horn_Handler::OnPointerDown(const engine::PointerEventData&) {
    isPressing = true;
}

void VX_Horn_Handler::OnPointerUp(const engine::PointerEventData&) {
    isPressing = false;
}

void VX_Horn_Handler::OnEnable() {
    const sdk::VehiclePhysics* vehicle = sdk::VehiclePhysics::Current();
    if (!vehicle ||
        vehicle->settings.controllerType != sdk::VehicleSettings::ControllerType::Mobile) {
        gameObject().SetActive(false);
    }
}

void VX_Horn_Handler::OnDisable() {
    // A button hidden while held (the HUD goes when the bike crashes) never sees its
    // pointer lift: let go here, or the horn would sound on under the revive offer.
    if (!isPressing) return;
    isPressing = false;
    if (sdk::BikeController* bike = sdk::VehiclePhysics::ActivePlayerVehicle())
        bike->highBeamHeadLightsOn = false;
}

void VX_Horn_Handler::Update() {
    if (sdk::BikeController* bike = sdk::VehiclePhysics::ActivePlayerVehicle())
        bike->highBeamHeadLightsOn = isPressing;
}

}  // namespace game
