/*
 * The buttons keep no copy of the mode in use: OnClick writes it to the current vehicle's
 * settings, and Refresh reads it back from there to set the mark.
 */
#include "game/menus/VX_ControllerType_Handler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

constexpr size_t kMarkChild = 2;

}  // namespace

void VX_ControllerType_Handler::OnEnable() {
    // Only a missing key gets the default, so a stored choice survives.
    if (!PrefKeys::ControllerType.Exists()) PrefKeys::ControllerType.Set(0);
    Refresh();
}

void VX_ControllerType_Handler::Refresh() {
    const auto& children = transform().children();
    if (children.size() <= kMarkChild) return;
    engine::GameObject& mark = children[kMarkChild]->gameObject();
    // Cleared first, so without a vehicle no button is marked.
    mark.SetActive(false);
    const sdk::VehiclePhysics* vehicle = sdk::VehiclePhysics::Current();
    if (!vehicle) return;
    const int mode = static_cast<int>(vehicle->settings.mobileController);
    if (mode == static_cast<int>(_controllerType)) mark.SetActive(true);
}

void VX_ControllerType_Handler::OnClick() {
    if (sdk::VehiclePhysics* vehicle = sdk::VehiclePhysics::Current()) {
        vehicle->settings.mobileController =
            static_cast<sdk::VehicleSettings::MobileController>(_controllerType);
    }
    // All buttons refresh, so the one chosen before loses its mark.
    for (VX_ControllerType_Handler* button :
         engine::World::FindObjectsOfType<VX_ControllerType_Handler>())
        button->Refresh();
}

}  // namespace game
