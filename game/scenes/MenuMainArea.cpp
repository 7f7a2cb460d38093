// The main menu's canvases and main panel: the menu canvas, the overlay with
// the coin and gem balances and the screen fade, the main panel (PLAY, the
// daily reward, the wheel, settings, more games, rate, privacy, exit) and the
// two-layer wipe that uncovers it when the menu opens.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/menus/UIFadeInOutScreen.h"
#include "game/menus/UIFaderHandler.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/monetisation/BannerSafeArea.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/UiBuilder.h"

namespace game {

void MainMenuScene::Canvases(MainMenuSceneContext& c) {
    const SceneLayout& l = c.layout;
    c.canvas = &UiBuilder::MakeCanvas("Menu", l.referenceResolution, 0);
    c.overlay = &UiBuilder::MakeCanvas("Overlay", l.referenceResolution, 10);
    engine::Transform& top = c.overlay->transform();

    engine::Image& coin = UiBuilder::MakeImage("CoinIcon", top, l.Widget("CoinIcon"));
    coin.SetSprite("disc");
    coin.SetRaycastTarget(false);
    c.menu->currency = UiBuilder::MakeText("Coins", top, l.Widget("Coins"), "0");
    engine::Image& gem = UiBuilder::MakeImage("GemIcon", top, l.Widget("GemIcon"));
    gem.SetRaycastTarget(false);  // a square on its corner
    gem.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    c.menu->gems = UiBuilder::MakeText("Gems", top, l.Widget("Gems"), "0");
    // The balances move down out of an advert strip that lies over them, as one row.
    engine::GameObject* balances[] = {&coin.gameObject(), &c.menu->currency->gameObject(),
                                      &gem.gameObject(), &c.menu->gems->gameObject()};
    for (engine::GameObject* part : balances) {
        auto& safe = part->AddComponent<BannerSafeArea>();
        for (engine::GameObject* mate : balances)
            if (mate != part) safe.row.push_back(engine::RectTransform::Of(*mate));
    }

    // The screen comes up out of black; the fade never stops a click.
    engine::Canvas& fadeCanvas = UiBuilder::MakeCanvas("ScreenFade", l.referenceResolution, 100);
    engine::Image& black =
        UiBuilder::MakeImage("Black", fadeCanvas.transform(), l.Widget("ScreenFade"));
    black.SetRaycastTarget(false);
    auto& fader = fadeCanvas.gameObject().AddComponent<UIFaderHandler>();
    fader.img = black;
    engine::Tween::DelayedCall(0.0f, [held = engine::Ref<UIFaderHandler>(fader),
                                      seconds = c.settings.screenFadeIn] {
        if (held) held->Fade(UIFaderHandler::FADE::FadeIn, seconds, 0.0f);
    }).SetUpdate(true);
}

void MainMenuScene::MainPanel(MainMenuSceneContext& c) {
    const SceneLayout& l = c.layout;
    VX_MainMenuHandler* menu = c.menu;
    MenuWidgets::Panel p = MenuWidgets::MakePanel(l, c.canvas->transform(), "Main", "");
    p.root->SetActive(true);
    menu->mainMenu = *p.root;
    // The logo and the tagline come down only as far as an advert strip needs.
    // One column: they come down together, so the tagline stays under the logo.
    auto& logo = UiBuilder::MakeText("Logo", *p.header, l.Widget("Logo"), "LANESPLIT")
                     .gameObject()
                     .AddComponent<BannerSafeArea>();
    auto& tagline =
        UiBuilder::MakeText("Tagline", *p.header, l.Widget("Tagline"), "MOTORBIKE TRAFFIC RACING")
            .gameObject()
            .AddComponent<BannerSafeArea>();
    logo.column.emplace_back(tagline);
    tagline.column.emplace_back(logo);

    using Menu = VX_MainMenuHandler;
    MenuWidgets::MakeButton(l, *p.content, "Play", nullptr, "PLAY",
                            MenuWidgets::Call(menu, &Menu::PlayBtnClicked), false);
    // The daily reward's and the wheel's panels are filled in by their own parts.
    MenuWidgets::MakeButton(l, *p.footer, "DailyReward", nullptr, "DAILY REWARD",
                            MenuWidgets::Call(menu, &Menu::DailyRewardClicked), false);
    MenuWidgets::MakeButton(l, *p.footer, "SpinWheel", nullptr, "SPIN WHEEL",
                            MenuWidgets::Call(menu, &Menu::SpinWheelClicked), false);
    MenuWidgets::MakeButton(l, *p.footer, "Settings", nullptr, "SETTINGS",
                            MenuWidgets::Call(menu, &Menu::SettingClicked), false);
    const LinkSettings& links = c.settings.links;
    engine::Ref<Menu> held = menu;
    MenuWidgets::MakeButton(
        l, *p.footer, "MoreGames", nullptr, "MORE GAMES",
        [held, url = links.moreGames] {
            if (held) held->MoreGames(url);
        },
        true);
    MenuWidgets::MakeButton(l, *p.footer, "RateUs", nullptr, "RATE US",
                            MenuWidgets::Call(menu, &Menu::RateUs), true);
    MenuWidgets::MakeButton(
        l, *p.footer, "Privacy", nullptr, "PRIVACY",
        [held, url = links.privacyPolicy] {
            if (held) held->Privacy(url);
        },
        true);
    MenuWidgets::MakeButton(
        l, *p.footer, "Exit", nullptr, "EXIT",
        [held] {
            if (held) held->HandleExitPanel(true);
        },
        false);

    // The wipe over the main panel, which uncovers it as the menu opens.
    engine::GameObject& wipe =
        UiBuilder::MakeGroup("Fader", c.canvas->transform(), l.Widget("FullScreen"));
    auto& screen = wipe.AddComponent<UIFadeInOutScreen>();
    for (const char* layer : {"Bg1", "Bg2"}) {
        engine::Image& image = UiBuilder::MakeImage(layer, wipe.transform(), l.Widget(layer));
        image.SetRaycastTarget(false);
        auto& animation = image.gameObject().AddComponent<engine::TweenAnimation>();
        animation.SetSettings({.playOnEnable = false});
        (layer[2] == '1' ? screen.Bg1 : screen.Bg2) = animation;
    }
    menu->mainMenuFader = wipe;
}

}  // namespace game
