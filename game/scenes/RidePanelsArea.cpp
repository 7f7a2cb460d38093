// The gameplay scene's ride panels: the sound-volume slider and graphics buttons
// in the pause menu's options, the revive offer's countdown, and the results
// screen (the victory splash, the results panel with its counting figures, the
// completed and failed elements and their buttons) on a canvas of its own.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameData.h"
#include "game/gameplay/ReviveTimerHandler.h"
#include "game/gameplay/VX_CountAnimation_Handler.h"
#include "game/gameplay/VX_GameOver_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/menus/VX_ButtonSlideAnimationScript.h"
#include "game/menus/VX_ButtonSoundScript.h"
#include "game/menus/VX_GraphicsLevel_Handler.h"
#include "game/menus/VolumeHandler.h"
#include "game/monetisation/RectBannerRoom.h"
#include "game/monetisation/ShowHideMreact.h"
#include "game/scenes/OptionsSections.h"
#include "game/scenes/RideAreas.h"
#include "game/scenes/UiBuilder.h"

namespace game {
namespace {

// Makes a results button whose name also picks its layout entry, with the click sound's script on
// the same object. The callback is moved into the button's click list, so callers pass a fresh one
// for each button.
engine::Button& SoundButton(const GameplayLayout& l, engine::Transform& parent, const char* name,
                            const char* label, std::function<void()> onClick) {
    engine::Button& button = UiBuilder::MakeButton(name, parent, l.Widget(name), label);
    button.gameObject().AddComponent<VX_ButtonSoundScript>();
    button.onClick.Add(std::move(onClick));
    return button;
}

}  // namespace

// The options panel is found by its path, so the pause menu must be built first and keep these
// object names. Without the panel nothing is added and the scene carries on.
void RideAreas::PauseSettings(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    engine::GameObject* options = engine::UISystem::FindByPath("Panels/PauseMenu/Options");
    if (!options) return;
    engine::Transform& root = options->transform();
    UiBuilder::MakeText("MusicLabel", root, l.Widget("MusicLabel"), "MUSIC");
    UiBuilder::MakeText("SoundLabel", root, l.Widget("SoundLabel"), "SOUND");
    engine::Slider& slider =
        UiBuilder::MakeSlider("SoundSlider", root, l.Widget("SoundSlider"), l.Widget("VolumeFill"));
    auto& volume = slider.gameObject().AddComponent<VolumeHandler>();
    volume.volumeSlider = slider;
    // The callback runs long after this method has returned, so it holds its own Ref by value and
    // tests it before each call.
    engine::Ref<VolumeHandler> held = volume;
    // The new value is ignored here because ChangeVolume takes no argument; volumeSlider, set
    // above, is the handler's link to the slider.
    slider.onValueChanged.Add([held](float) {
        if (held) held->ChangeVolume();
    });

    UiBuilder::MakeText("GraphicsLabel", root, l.Widget("GraphicsLabel"), "GRAPHICS");
    // The two arrays and the graphicsLevel enum are matched by index: 0 is GraphicsLow, LOW and
    // the enum's value 0. Reordering one means reordering all three.
    const char* names[] = {"GraphicsLow", "GraphicsMedium", "GraphicsHigh"};
    const char* labels[] = {"LOW", "MEDIUM", "HIGH"};
    for (int level = 0; level < 3; ++level) {
        engine::Button& button =
            UiBuilder::MakeButton(names[level], root, l.Widget(names[level]), labels[level]);
        auto& handler = button.gameObject().AddComponent<VX_GraphicsLevel_Handler>();
        handler._graphicsLevel = static_cast<VX_GraphicsLevel_Handler::graphicsLevel>(level);
        // Declared inside the loop, so each button's callback keeps the handler of its own level.
        engine::Ref<VX_GraphicsLevel_Handler> h = handler;
        button.onClick.Add([h] {
            if (h) h->OnClick();
        });
    }
    OptionsSections::AddTo(*options, l);
}

// Puts the countdown on the revive offer's own panel, with its text as a child, so both are active
// only while the offer is. A scene without that panel gets no countdown.
void RideAreas::ReviveCountdown(GameplaySceneContext& c) {
    engine::GameObject* revive = c.controller->rewardedPanal.get();
    if (!revive) return;
    auto& countdown = revive->AddComponent<ReviveTimerHandler>();
    countdown.timer = c.data.ride.reviveTimer;
    countdown.timeSmoother = c.data.ride.reviveTimeSmoother;
    // Starts empty, so no made-up number stands there before the handler writes one.
    countdown.timerText = UiBuilder::MakeText("Countdown", revive->transform(),
                                              c.layout.Widget("ReviveCountdown"), "");
}

// The handler sits on the canvas object, not on a panel: both panels start inactive, and a
// component on one of them would be inactive with it. The rest of the method builds the widgets
// and hands the handler references to those it has to fill or switch.
void RideAreas::Results(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    engine::Canvas& canvas = UiBuilder::MakeCanvas("Results", l.referenceResolution, 20);
    engine::Transform& root = canvas.transform();
    auto& results = canvas.gameObject().AddComponent<VX_GameOver_Handler>();
    engine::Ref<VX_GamePlay_Handler> ctl = c.controller;
    // Turns a controller method into a click callback: call(&VX_GamePlay_Handler::Next) returns a
    // function that runs Next() on the controller. Both lambdas copy what they capture, as the
    // click comes after this method has ended, and a controller that is gone by then makes the
    // click do nothing.
    auto call = [ctl](void (VX_GamePlay_Handler::*op)()) {
        return [ctl, op] {
            if (VX_GamePlay_Handler* h = ctl.get()) (h->*op)();
        };
    };

    engine::Image& victory =
        UiBuilder::MakeImage("VictoryPanel", root, l.Widget("VictoryBackground"), false);
    UiBuilder::MakeText("Title", victory.transform(), l.Widget("VictoryTitle"), "LEVEL COMPLETE!");
    UiBuilder::MakeText("Subtitle", victory.transform(), l.Widget("VictorySubtitle"),
                        "WELL RIDDEN");
    results.victoryPanel = victory.gameObject();

    engine::Image& panel =
        UiBuilder::MakeImage("ResultsPanel", root, l.Widget("ResultsBackground"), false);
    // The medium rectangle goes with the results panel.
    panel.gameObject().AddComponent<ShowHideMreact>();
    results.Panal = panel.gameObject();
    engine::Image& card = UiBuilder::MakeImage("Card", panel.transform(), l.Widget("ResultsCard"));
    card.SetSprite("rounded");
    // The card and its buttons keep clear of the rectangle.
    auto& room = panel.gameObject().AddComponent<RectBannerRoom>();
    room.card = card.gameObject().GetComponent<engine::RectTransform>();
    // This layout entry only carries a number, the width of the gap; no widget is made from it.
    room.gap = l.Widget("ResultsBannerGap").size.x;
    engine::Transform& t = card.transform();
    results.levelNoText = UiBuilder::MakeText("LevelNo", t, l.Widget("ResultsLevel"), "LEVEL 1");
    engine::Text& completed =
        UiBuilder::MakeText("CompletedTitle", t, l.Widget("ResultsCompleted"), "LEVEL COMPLETED");
    engine::Text& failed =
        UiBuilder::MakeText("FailedTitle", t, l.Widget("ResultsFailed"), "LEVEL FAILED");

    // The figures, one row each: a label and its value. Counted values count up.
    struct Row {
        const char* label;
        // A pointer to member, so the table can name the handler's field that each row's text is
        // stored in.
        engine::Ref<engine::Text> VX_GameOver_Handler::*field;
        bool counts;
    };
    // A row's index also picks its layout entries, such as ResultLabel3 and ResultValue3 for NEAR
    // MISS BONUS. Moving or adding a row therefore means changing the layout with it, and SCORE
    // has to stay last for the personal best below.
    const Row rows[] = {
        {"DISTANCE (KM)", &VX_GameOver_Handler::totalDistance, false},
        {"DISTANCE BONUS", &VX_GameOver_Handler::totalDistanceMoney, true},
        {"NEAR MISSES", &VX_GameOver_Handler::totalNearMiss, false},
        {"NEAR MISS BONUS", &VX_GameOver_Handler::totalNearMissMoney, true},
        {"COINS", &VX_GameOver_Handler::totalCoin, true},
        {"GEMS", &VX_GameOver_Handler::totalGems, false},
        {"SCORE", &VX_GameOver_Handler::totalScore, true},
    };
    // Each row (its label and figure) slides in from alternate sides as the panel
    // appears; a counted figure counts up once its row is in place.
    WidgetLayout rowLayout;
    // Anchors from 0 to 1 with no extra size stretch the group over the whole card, so labels and
    // figures keep places measured on the card while the group slides them together.
    rowLayout.anchorMin = {0.0f, 0.0f};
    rowLayout.anchorMax = {1.0f, 1.0f};
    rowLayout.size = {0.0f, 0.0f};
    using Slide = VX_ButtonSlideAnimationScript;
    auto row = [&](const std::string& name, size_t i) -> engine::Transform& {
        engine::GameObject& group = UiBuilder::MakeGroup(name, t, rowLayout);
        auto& slide = group.AddComponent<Slide>();
        // Even rows come from the left and odd ones from the right: Row0 left, Row1 right, and so
        // on.
        slide.slideFrom = i % 2 == 0 ? Slide::SlideFrom::Left : Slide::SlideFrom::Right;
        slide.actWhenEnabled = true;
        return group.transform();
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const std::string n = std::to_string(i);
        engine::Transform& r = row("Row" + n, i);
        UiBuilder::MakeText("Label", r, l.Widget("ResultLabel" + n), rows[i].label);
        engine::Text& value = UiBuilder::MakeText("Value", r, l.Widget("ResultValue" + n), "0");
        if (rows[i].counts) value.gameObject().AddComponent<VX_CountAnimation_Handler>();
        // Stores the text in the field this row names, so the handler can fill it in later.
        results.*rows[i].field = value;
    }
    // Beside the score (the last row): the best of the run's mode and level, and a
    // mark when the run set it.
    engine::Transform& scoreRow = *t.Find("Row" + std::to_string(std::size(rows) - 1));
    results.personalBest =
        UiBuilder::MakeText("PersonalBest", scoreRow, l.Widget("ResultBest"), "PERSONAL BEST 0");
    engine::Text& newBest =
        UiBuilder::MakeText("NewBest", scoreRow, l.Widget("ResultNewBest"), "NEW BEST!");
    // Hidden from the start, so the mark cannot show before the handler has compared scores.
    newBest.gameObject().SetActive(false);
    results.newBest = newBest.gameObject();
    // Passing the row count carries on the alternation: index 7 is odd, so the total comes from
    // the right after SCORE at index 6 came from the left.
    engine::Transform& totalRow = row("TotalRow", std::size(rows));
    UiBuilder::MakeText("Label", totalRow, l.Widget("ResultTotalLabel"), "TOTAL");
    engine::Text& total = UiBuilder::MakeText("Value", totalRow, l.Widget("ResultTotal"), "0");
    total.gameObject().AddComponent<VX_CountAnimation_Handler>();
    results.totalMoney = total;
    // The buttons rise in once the first row is in (its figure does not count), so
    // the player can move on while the figures still count.
    engine::Ref<Slide> firstRow = t.Find("Row0")->gameObject().GetComponent<Slide>();
    auto rises = [firstRow](engine::Button& button) {
        auto& slide = button.gameObject().AddComponent<Slide>();
        slide.slideFrom = Slide::SlideFrom::Buttom;
        slide.actWhenEnabled = true;
        slide.playWhenThisEnds = firstRow;
    };

    rises(SoundButton(l, t, "MenuButton", "MENU", call(&VX_GamePlay_Handler::MainMenu)));
    // Refers to the button by name, so it comes after the button is made and the two names must
    // match.
    UiBuilder::HideWithoutMainMenu(card.gameObject(), "MenuButton");
    rises(SoundButton(l, t, "RestartButton", "RESTART", call(&VX_GamePlay_Handler::RestartGame)));
    engine::Button& next =
        SoundButton(l, t, "NextButton", "NEXT", call(&VX_GamePlay_Handler::Next));
    rises(next);
    engine::Ref<VX_GameOver_Handler> handler = results;
    // This click goes to the results handler, not the controller, so it cannot use call and holds
    // and tests its own Ref.
    engine::Button& twice = SoundButton(l, t, "DoubleRewardButton", "2X REWARD", [handler] {
        if (handler) handler->TwoX_Rewarde();
    });
    engine::Button& skip =
        SoundButton(l, t, "SkipLevelButton", "SKIP LEVEL", call(&VX_GamePlay_Handler::SkipLevel));
    rises(twice);
    rises(skip);

    // The two lists hold what belongs to one outcome only: NEXT and 2X REWARD with the completed
    // title, SKIP LEVEL with the failed one. MENU and RESTART are in neither list because they
    // serve both. A new button for one outcome has to be added to its list.
    results.completElements = {completed.gameObject(), next.gameObject(), twice.gameObject()};
    results.failedtElements = {failed.gameObject(), skip.gameObject()};
}

}  // namespace game
