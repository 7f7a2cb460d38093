// The gameplay scene's tutorial area: on the tutorial panel, the dimmed
// background, the text bar and a pointer per step; the step list from the ride
// settings, each step teaching one HUD control; and the road volumes of the
// steps that wait for the bike, with their end volumes and demonstration car.
// The controls hidden during the tutorial are the distance bar and the pause
// button.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameData.h"
#include "game/gameplay/TutorialEndScript.h"
#include "game/gameplay/TutorialHandlerScript.h"
#include "game/gameplay/TutorialTriggerScript.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/scenes/RideAreas.h"
#include "game/scenes/SceneLooks.h"
#include "game/scenes/UiBuilder.h"

namespace game {
namespace {

// The volumes span the road and stand a little above it.
constexpr float kVolumeHeight = 6.0f;
constexpr float kVolumeDepth = 2.0f;
constexpr float kVolumeY = 1.5f;
const engine::Vector3 kSampleCarSize{2.0f, 1.5f, 4.5f};
const engine::Color kSampleCarColour{0.75f, 0.2f, 0.15f, 1.0f};

engine::GameObject& Volume(const GameplaySceneContext& c, const std::string& name,
                           engine::Transform* parent, engine::Vector3 at, bool active) {
    const int roadside = c.data.layers.Find("Roadside");
    engine::GameObject& go = engine::GameObject::Create({.name = name,
                                                         .parent = parent,
                                                         .layer = roadside < 0 ? 0 : roadside,
                                                         .active = active,
                                                         .position = at});
    go.AddComponent<engine::BoxCollider>(
        engine::Vector3(c.layout.roadWidth, kVolumeHeight, kVolumeDepth), engine::Vector3(0.0f),
        /*trigger=*/true);
    return go;
}

engine::GameObject& StepVolume(const GameplaySceneContext& c, int step,
                               const RideSettings::TutorialTrigger& t) {
    engine::GameObject& go = Volume(c, "TutorialTrigger" + std::to_string(step), nullptr,
                                    {0.0f, kVolumeY, 0.0f}, /*active=*/false);
    auto& trigger = go.AddComponent<TutorialTriggerScript>();
    trigger.spawnDis = t.spawnDis;
    trigger.adjustTimeScale = t.adjustTimeScale;
    trigger.timeScaleValue = t.timeScaleValue;
    if (t.endAhead > 0.0f) {
        Volume(c, "End", &go.transform(), {0.0f, 0.0f, t.endAhead}, true)
            .AddComponent<TutorialEndScript>();
    }
    if (t.sample) {
        engine::GameObject& car = engine::GameObject::Create(
            {.name = "SampleCar",
             .parent = &go.transform(),
             .position = {0.0f, kSampleCarSize.y * 0.5f - kVolumeY + 0.05f, 0.0f}});
        SceneLooks::Model(car, SceneLooks::Shape::Box, kSampleCarSize, kSampleCarColour);
        trigger.sampleObj = car.transform();
    }
    return go;
}

}  // namespace

void RideAreas::Tutorial(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    const RideSettings& ride = c.data.ride;
    engine::GameObject* panel = c.controller->tutorialPanel.get();
    if (!panel) return;
    engine::Transform& root = panel->transform();
    auto& tutorial = panel->AddComponent<TutorialHandlerScript>();
    tutorial.typingDelay = ride.typingDelay;

    // Neither the dimming nor the bar may take the pointer from the HUD's controls below.
    engine::Image& dim = UiBuilder::MakeImage("TutorialBG", root, l.Widget("TutorialBG"), false);
    dim.SetRaycastTarget(false);
    tutorial.tutorialBG = dim.gameObject();
    engine::Image& bar =
        UiBuilder::MakeImage("TutorialTextBar", root, l.Widget("TutorialTextBar"), false);
    bar.SetSprite("rounded");
    bar.SetRaycastTarget(false);
    tutorial.tutorialTextBar = bar.gameObject();
    engine::Text& statement =
        UiBuilder::MakeText("Statement", bar.transform(), l.Widget("TutorialText"), "");
    tutorial.tutorialStatement = statement;

    for (const char* hidden : {"Canvas/Controls/DistanceBar", "Canvas/PauseButton"}) {
        if (engine::GameObject* go = engine::UISystem::FindByPath(hidden))
            tutorial.irreleventUIComponents.emplace_back(go);
    }

    engine::Ref<TutorialHandlerScript> held = tutorial;
    for (size_t i = 0; i < ride.tutorialSteps.size(); ++i) {
        const RideSettings::TutorialStep& s = ride.tutorialSteps[i];
        TutorailComponents step;
        step.tutorialTextStatement = s.text;
        engine::GameObject* control = engine::UISystem::FindByPath("Canvas/Controls/" + s.button);
        engine::Button* button = control ? control->GetComponent<engine::Button>() : nullptr;
        step.tutorialButton = button;
        engine::Image& pointer = UiBuilder::MakeImage(
            "Pointer" + std::to_string(i), root, l.Widget("TutorialPointer" + s.button), false);
        pointer.SetSprite("disc");
        pointer.SetRaycastTarget(false);
        engine::Image& arrow =
            UiBuilder::MakeImage("Arrow", pointer.transform(), l.Widget("TutorialPointerArrow"));
        arrow.SetSprite("arrow");
        arrow.SetRaycastTarget(false);
        step.tutorialButtonPointer = pointer.gameObject();
        if (s.hasTrigger) step.tutorialtrigger = StepVolume(c, static_cast<int>(i), s.trigger);
        tutorial.tutorialComponents.push_back(std::move(step));

        // A control finishes the step only while that step is the one shown.
        if (!button) continue;
        engine::Ref<engine::Button> self = button;
        button->onClick.Add([held, self, i] {
            TutorialHandlerScript* t = held.get();
            if (!t || !t->isActiveAndEnabled() || t->currentTutorial != static_cast<int>(i) ||
                t->btnNo != t->currentTutorial)
                return;
            if (t->tutorialComponents[i].tutorialButton == self) t->TutorialTaskDone();
        });
    }
}

}  // namespace game
