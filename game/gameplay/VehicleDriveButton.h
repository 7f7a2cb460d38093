// VehicleDriveButton: one of the vehicle package's on-screen driving buttons
// (steer left or right, throttle, brake). While a pointer holds it, the
// package reads the button as held; lifting the pointer or switching the
// button off lets go. The gameplay HUD puts one on each driving button.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {

class VehicleDriveButton final : public engine::Component,
                                 public engine::PointerDownHandler,
                                 public engine::PointerUpHandler {
public:
    explicit VehicleDriveButton(sdk::VehiclePhysics::Button which) : button(which) {}

    sdk::VehiclePhysics::Button button;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDisable() override;

private:
    void Hold(bool held) const;
};

}  // namespace game
