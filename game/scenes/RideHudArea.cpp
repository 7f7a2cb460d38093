// The gameplay scene's rider-controls area: on the HUD's controls group, the
// steering, throttle, brake and horn buttons (each with the highlight and the
// pulse the tutorial uses), the speed bar with its number, the needle dial and
// the distance bar; on the HUD itself, the floating near-miss scores.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/BikeHandleRotationController.h"
#include "game/gameplay/BikeTiltHandler.h"
#include "game/gameplay/GameplayDistanceSlider.h"
#include "game/gameplay/LeftButtonEventsHandler.h"
#include "game/gameplay/NeedleRotationHandler.h"
#include "game/gameplay/RightButtonEventsHandler.h"
#include "game/gameplay/SpeedBarAnimationController.h"
#include "game/gameplay/SpeedBarAnimationController_Mopix.h"
#include "game/gameplay/VX_DynamicScore_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_Horn_Handler.h"
#include "game/gameplay/VehicleDriveButton.h"
#include "game/scenes/RideAreas.h"
#include "game/scenes/UiBuilder.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

using Button = sdk::VehiclePhysics::Button;

/// An on-screen control: a button with a hidden highlight as its first child and a
/// pulse the tutorial plays while it teaches the control.
engine::Button& Control(const GameplayLayout& l, engine::Transform& parent, const char* name,
                        const char* label) {
    // The name is both the object's name and its key in the layout, so a new control needs a
    // layout entry under exactly the same name.
    const WidgetLayout& place = l.Widget(name);
    engine::Image& image = UiBuilder::MakeImage(name, parent, place);
    image.SetSprite("disc");
    auto& button = image.gameObject().AddComponent<engine::Button>();
    // The highlight is the first child, drawn between the button and its label.
    engine::Image& highlight =
        UiBuilder::MakeImage("Highlight", image.transform(), l.Widget("ButtonHighlight"), false);
    highlight.SetSprite("disc");
    highlight.SetRaycastTarget(false);
    // Copied, not referenced: all controls share the ButtonLabel entry, and only this copy takes
    // the font size from the control's own entry.
    WidgetLayout caption = l.Widget("ButtonLabel");
    caption.fontSize = place.fontSize;
    UiBuilder::MakeText("Label", image.transform(), caption, label);
    engine::TweenAnimation::Settings pulse;
    pulse.property = engine::TweenAnimation::Property::Scale;
    // Yoyo runs each pass back the way it came, so 0.45 s up to 1.12 and 0.45 s back make a pulse
    // of 0.9 s. Unscaled time keeps that pace when the game's time scale is slowed or stopped, and
    // with playOnEnable off the control stays still until something starts the tween.
    pulse.to = engine::Vector3(1.12f);
    pulse.duration = 0.45f;
    pulse.ease = engine::Ease::InOutSine;
    pulse.loops = -1;
    pulse.loopType = engine::LoopType::Yoyo;
    pulse.unscaledTime = true;
    pulse.playOnEnable = false;
    button.gameObject().AddComponent<engine::TweenAnimation>(pulse);
    return button;
}

// Decides which speed bar the selected bike gets by looking up its vehicleName in the ride
// settings' list. An index that yields no car falls back to the first one; with no cars at all the
// answer is false, which means the standard bar.
bool SlowBarBike(const GameData& data) {
    const Cars* car = data.playerCars.At(PrefKeys::SelectedPlayerCarIndex.Get());
    if (!car) car = data.playerCars.At(0);
    const auto& slow = data.ride.slowBarBikes;
    return car && std::find(slow.begin(), slow.end(), car->vehicleName) != slow.end();
}

}  // namespace

// Needs the controller with its gamePlayComponents, and the HUD, to be in place already.
// Everything up to the distance bar hangs under gamePlayComponents, so it shows and hides with
// that object; the floating scores hang under the HUD instead.
void RideAreas::RiderControls(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    engine::Transform& controls = c.controller->gamePlayComponents->transform();

    // The steering buttons carry two components each, their own events handler and the drive
    // button that names the vehicle input. Brake and throttle need only the drive button, and the
    // horn has its handler alone because it is no vehicle input here.
    engine::Button& left = Control(l, controls, "LeftButton", "<");
    left.gameObject().AddComponent<LeftButtonEventsHandler>();
    left.gameObject().AddComponent<VehicleDriveButton>(Button::Left);
    engine::Button& right = Control(l, controls, "RightButton", ">");
    right.gameObject().AddComponent<RightButtonEventsHandler>();
    right.gameObject().AddComponent<VehicleDriveButton>(Button::Right);
    Control(l, controls, "BrakeButton", "BRAKE")
        .gameObject()
        .AddComponent<VehicleDriveButton>(Button::Brake);
    Control(l, controls, "ThrottleButton", "GAS")
        .gameObject()
        .AddComponent<VehicleDriveButton>(Button::Throttle);
    Control(l, controls, "HornButton", "HORN").gameObject().AddComponent<VX_Horn_Handler>();

    // The speed bar and its number; the slow bikes' bar spans a narrower range.
    engine::Slider& bar =
        UiBuilder::MakeSlider("SpeedBar", controls, l.Widget("SpeedBar"), l.Widget("SpeedBarFill"));
    // The bar is a gauge, so a touch must not drag its value.
    bar.SetInteractable(false);
    // Both branches give the base type, since the _Mopix class derives from the plain controller.
    // The number text below is therefore wired the same way for either bar.
    SpeedBarAnimationController& speedBar =
        SlowBarBike(c.data) ? bar.gameObject().AddComponent<SpeedBarAnimationController_Mopix>()
                            : bar.gameObject().AddComponent<SpeedBarAnimationController>();
    speedBar.meter_speed =
        UiBuilder::MakeText("SpeedBarNumber", controls, l.Widget("SpeedBarNumber"), "0");
    UiBuilder::MakeText("SpeedBarUnit", controls, l.Widget("SpeedBarUnit"), "KM/H");

    engine::Image& dial = UiBuilder::MakeImage("NeedleDial", controls, l.Widget("NeedleDial"));
    dial.SetSprite("disc");
    // Neither the dial nor the needle takes raycasts, so they cannot swallow touches meant for a
    // control they overlap.
    dial.SetRaycastTarget(false);
    engine::Image& needle =
        UiBuilder::MakeImage("Needle", dial.transform(), l.Widget("DialNeedle"));
    needle.SetRaycastTarget(false);
    needle.gameObject().AddComponent<NeedleRotationHandler>();

    engine::Slider& distance = UiBuilder::MakeSlider(
        "DistanceBar", controls, l.Widget("DistanceBar"), l.Widget("DistanceBarFill"));
    distance.SetInteractable(false);
    auto& progress = distance.gameObject().AddComponent<GameplayDistanceSlider>();
    progress.slider = distance;
    // Levels count from 1 and the array from 0: level 1's distance goes to index 0 and the last
    // level's to kLevels - 1, so the array must hold at least kLevels entries.
    for (int level = 1; level <= LevelTable::kLevels; ++level)
        progress.level_Distance[static_cast<size_t>(level - 1)] =
            c.data.levels.Level(level).distance;

    // The floating scores: a pool made from the template text when the HUD starts.
    engine::GameObject& floating =
        UiBuilder::MakeGroup("FloatingScores", c.hud->transform(), l.Widget("FloatingScores"));
    UiBuilder::MakeText("Template", floating.transform(), l.Widget("FloatingScoreText"), "+0");
    floating.AddComponent<VX_DynamicScore_Handler>().lifeTime = c.data.ride.floatingScoreLifeTime;
}

// Searches by exact name and one step at a time: BikeNormal must be a direct child of the bike and
// Handlebar a direct child of BikeNormal. A part that is renamed or nested deeper gets no
// component and no error. Calling this twice on one bike would add a second set of components.
void RideAreas::AddRiderPose(const GameData& data, engine::GameObject& bike) {
    const RideSettings& ride = data.ride;
    for (engine::Transform* model : bike.transform().children()) {
        if (model->gameObject().name() != "BikeNormal") continue;
        auto& lean = model->gameObject().AddComponent<BikeTiltHandler>();
        lean.speed = ride.leanSpeed;
        lean.tilt_Z_Angle = ride.tilt_Z_Angle;
        for (engine::Transform* part : model->children()) {
            if (part->gameObject().name() != "Handlebar") continue;
            // The handlebar is a child of the leaning model, so its own turn comes on top of the
            // lean.
            auto& bar = part->gameObject().AddComponent<BikeHandleRotationController>();
            bar.speed = ride.handleSpeed;
            bar.tilt_Y_Angle = ride.tilt_Y_Angle;
        }
    }
}

}  // namespace game
