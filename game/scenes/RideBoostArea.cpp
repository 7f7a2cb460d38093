// The gameplay scene's boost area: on the HUD's controls group, the NITRO and
// TURBO buttons, each with a ring that fills with its charge, and the glow
// over the screen while a boost runs. They show only on a bike that has the
// boost; pressing one is the vehicle package's boost button (its key works
// too, without the HUD).
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/BoostGauge.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VehicleDriveButton.h"
#include "game/scenes/RideAreas.h"
#include "game/scenes/UiBuilder.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

BoostGauge::Dial Dial(const GameplayLayout& l, engine::Transform& parent, const char* name,
                      const char* label, sdk::VehiclePhysics::Button which) {
    const WidgetLayout& place = l.Widget(name);
    BoostGauge::Dial dial;
    engine::Image& ring = UiBuilder::MakeImage(name, parent, place);
    ring.SetSprite("disc");
    ring.SetType(engine::ImageType::Filled);
    ring.SetFillMethod(engine::FillMethod::Radial360);
    ring.SetColor(l.Widget("BoostRing").color);
    ring.gameObject().AddComponent<VehicleDriveButton>(which);
    engine::Image& face = UiBuilder::MakeImage("Face", ring.transform(), l.Widget("BoostFace"));
    face.SetSprite("disc");
    face.SetColor(place.color);
    face.SetRaycastTarget(false);
    WidgetLayout caption = l.Widget("ButtonLabel");
    caption.fontSize = place.fontSize;
    UiBuilder::MakeText("Label", face.transform(), caption, label).SetRaycastTarget(false);
    dial.button = ring.gameObject();
    dial.ring = ring;
    dial.face = face;
    dial.readyColor = place.color;
    return dial;
}

}  // namespace

void RideAreas::BoostControls(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    engine::Transform& controls = c.controller->gamePlayComponents->transform();
    engine::GameObject& group = UiBuilder::MakeGroup("Boosts", controls, l.Widget("Controls"));
    auto& gauge = group.AddComponent<BoostGauge>();
    engine::Image& glow = UiBuilder::MakeImage("BoostGlow", group.transform(), l.Widget("Controls"),
                                               /*active=*/false);
    glow.SetRaycastTarget(false);
    gauge.glow = glow;
    gauge.nitroGlow = l.Widget("NitroGlow").color;
    gauge.turboGlow = l.Widget("TurboGlow").color;
    gauge.nitro =
        Dial(l, group.transform(), "NitroButton", "NITRO", sdk::VehiclePhysics::Button::Nitro);
    gauge.turbo =
        Dial(l, group.transform(), "TurboButton", "TURBO", sdk::VehiclePhysics::Button::Turbo);
}

}  // namespace game
