// The gameplay scene's HUD area: the in-run canvas with the dashboard's
// widgets with their captions and icons, the start countdown, the checkpoint
// label, the pause button and the group the in-run controls go into.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_UIDashboardDisplay.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HudTextScaler.h"
#include "game/scenes/StartCountdownText.h"
#include "game/scenes/UiBuilder.h"

namespace game {

void GameplayScene::Hud(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    engine::Canvas& canvas = UiBuilder::MakeCanvas("Canvas", l.referenceResolution, 0);
    engine::Transform& root = canvas.transform();
    c.hud = &canvas;
    canvas.gameObject().AddComponent<HudTextScaler>();
    c.controller->gameplayCanvas = canvas;

    auto& dashboard = canvas.gameObject().AddComponent<VX_UIDashboardDisplay>();
    // The speed readouts share one dark panel at the bottom centre, over the bike's
    // tank, so the road and the bike's own dial stay clear above it.
    engine::Image& panel = UiBuilder::MakeImage("SpeedPanel", root, l.Widget("SpeedPanel"));
    panel.SetSprite("rounded");
    panel.SetRaycastTarget(false);
    dashboard.speed = UiBuilder::MakeText("Speed", root, l.Widget("Speed"), "0");
    engine::Image& dial = UiBuilder::MakeImage("SpeedDial", root, l.Widget("SpeedDial"));
    dial.SetSprite("disc");
    dial.SetRaycastTarget(false);
    engine::Image& needle =
        UiBuilder::MakeImage("SpeedNeedle", dial.transform(), l.Widget("SpeedNeedle"));
    needle.SetRaycastTarget(false);
    dashboard.speedNeedle = needle;
    // The dashboard writes bare numbers; a caption beside each says what it counts.
    UiBuilder::MakeText("ScoreLabel", root, l.Widget("ScoreLabel"), "SCORE");
    dashboard.score = UiBuilder::MakeText("Score", root, l.Widget("Score"), "0");
    dashboard.distance = UiBuilder::MakeText("Distance", root, l.Widget("Distance"), "0.00");
    UiBuilder::MakeText("DistanceUnit", root, l.Widget("DistanceUnit"), "KM");
    // Each counter's text sits on its badge, which slides in while the counter runs;
    // the timed ones say their number is seconds.
    auto badged = [&](const char* badge, const char* text, const char* caption,
                      const char* unit) -> engine::Text& {
        engine::Image& image = UiBuilder::MakeImage(badge, root, l.Widget(badge));
        image.SetSprite("rounded");
        UiBuilder::MakeText("Caption", image.transform(), l.Widget("BadgeCaption"), caption);
        if (unit) UiBuilder::MakeText("Unit", image.transform(), l.Widget("BadgeUnit"), unit);
        return UiBuilder::MakeText(text, image.transform(), l.Widget(text), "0");
    };
    dashboard.timeLeft = badged("TimePanel", "TimeLeft", "TIME", "S");
    dashboard.combo = badged("ComboBadge", "Combo", "COMBO", nullptr);
    dashboard.highSpeed = badged("HighSpeedBadge", "HighSpeed", "HIGH SPEED", "S");
    dashboard.oppositeDirection = badged("OppositeBadge", "OppositeDirection", "ONCOMING", "S");
    dashboard.bombSlider =
        UiBuilder::MakeSlider("BombBar", root, l.Widget("BombBar"), l.Widget("BombFill"));
    dashboard.bombSlider->SetValueWithoutNotify(1.0f);
    UiBuilder::MakeText("Caption", dashboard.bombSlider->transform(), l.Widget("BombCaption"),
                        "BOMB");
    // A round coin and a diamond gem beside their counters.
    engine::Image& coin = UiBuilder::MakeImage("CoinIcon", root, l.Widget("CoinIcon"));
    coin.SetSprite("disc");
    coin.SetRaycastTarget(false);
    dashboard.coinText = UiBuilder::MakeText("CoinText", root, l.Widget("CoinText"), "0");
    engine::Image& gem = UiBuilder::MakeImage("GemIcon", root, l.Widget("GemIcon"));
    gem.SetRaycastTarget(false);  // a plain square, turned on its corner
    gem.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    dashboard.gemsText = UiBuilder::MakeText("GemsText", root, l.Widget("GemsText"), "0");

    engine::Text& addTime = UiBuilder::MakeText("AddTime", root, l.Widget("AddTime"), "");
    addTime.gameObject().SetActive(false);
    c.controller->addTime_Txt = addTime;

    engine::Text& countdown =
        UiBuilder::MakeText("StartCountdown", root, l.Widget("StartCountdown"), "");
    countdown.gameObject().AddComponent<StartCountdownText>().text = countdown;

    engine::Button& pause =
        UiBuilder::MakeButton("PauseButton", root, l.Widget("PauseButton"), "II");
    engine::Ref<VX_GamePlay_Handler> controller = c.controller;
    pause.onClick.Add([controller] {
        if (controller) controller->Paused();
    });

    c.controller->gamePlayComponents = UiBuilder::MakeGroup("Controls", root, l.Widget("Controls"));
}

}  // namespace game
