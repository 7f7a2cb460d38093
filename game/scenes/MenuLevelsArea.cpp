// The main menu's level panel: the ten levels on pages the player swipes or
// picks by their indicators, each shown as completed, the one to play or
// locked, and RIDE, which loads the gameplay scene.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/content/LevelTable.h"
#include "game/menus/UIAnimation.h"
#include "game/menus/VX_LevelSelectionHandler.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/menus/swipe.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/UiBuilder.h"

namespace game {
namespace {

using Menu = VX_MainMenuHandler;

// A level button with its number and its three markers.
engine::Button& LevelButton(const SceneLayout& l, engine::Transform& page, int level, float x,
                            Menu* menu) {
    // A copy, so that setting x leaves the shared layout entry as it was.
    WidgetLayout place = l.Widget("LevelButton");
    place.position.x = x;
    const std::string n = std::to_string(level);
    engine::Button& button = UiBuilder::MakeButton("Level" + n, page, place, n);
    auto& handler = button.gameObject().AddComponent<VX_LevelSelectionHandler>();
    handler.levelNo = level;
    // A marker's name is both its object name and, after "Level", its layout key: "Locked" reads
    // "LevelLocked". The member pointer says which field of the handler receives the object, so a
    // new marker needs a layout entry and a field of the same type.
    struct Marker {
        const char* name;
        const char* text;
        engine::Ref<engine::GameObject> VX_LevelSelectionHandler::*field;
    };
    for (const Marker& m : {Marker{"Completed", "DONE", &VX_LevelSelectionHandler::completed},
                            Marker{"Unlock", "PLAY", &VX_LevelSelectionHandler::unlock},
                            Marker{"Locked", "LOCKED", &VX_LevelSelectionHandler::Locked}}) {
        engine::Image& marker = UiBuilder::MakeImage(
            m.name, button.transform(), l.Widget(std::string("Level") + m.name), false);
        marker.SetSprite("rounded");
        marker.SetRaycastTarget(false);
        UiBuilder::MakeText("Text", marker.transform(), l.Widget("LevelMarkerText"), m.text);
        handler.*m.field = marker.gameObject();
    }
    // The callback tests its Ref, so a click without a menu does nothing. The level is captured by
    // value and counts from 1.
    engine::Ref<Menu> held = menu;
    button.onClick.Add([held, level] {
        if (held) held->CurrentLevelNo(level);
    });
    return button;
}

}  // namespace

// Puts the pages in a row inside a scroll view, then connects the pager, the indicators and the
// scrollbar to it. The menu and the canvas must already be in the context.
void MainMenuScene::LevelSelection(MainMenuSceneContext& c) {
    const SceneLayout& l = c.layout;
    Menu* menu = c.menu;
    MenuWidgets::Panel p =
        MenuWidgets::MakePanel(l, c.canvas->transform(), "Levels", "CHOOSE A LEVEL");
    menu->sceneSelectionMenu = *p.root;
    MenuWidgets::MakeButton(l, *p.header, "Back", "BackButton", "BACK",
                            MenuWidgets::Call(menu, &Menu::BackFromLevelSelectionClicked), false);

    // The pages side by side, each as wide as the view: the pages beside the one in
    // view lie off the screen.
    const int perPage = c.settings.levelsPerPage;
    // Rounds up, so that left-over levels get a page of their own: ten levels at four per page
    // give (10 + 3) / 4 = 3 pages. The number per page is the divisor and must be at least 1.
    const int pages = (LevelTable::kLevels + perPage - 1) / perPage;
    engine::Image& view = UiBuilder::MakeImage("Pages", *p.content, l.Widget("PageView"));
    view.SetColor({0.0f, 0.0f, 0.0f, 0.0f});  // catches the drags
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    // The right anchor is the page count in view widths, so three pages make the content three
    // views wide. With the pivot on the left edge, its position is measured from the start of the
    // first page.
    WidgetLayout contentPlace;
    contentPlace.anchorMin = {0.0f, 0.0f};
    contentPlace.anchorMax = {static_cast<float>(pages), 1.0f};
    contentPlace.pivot = {0.0f, 0.5f};
    contentPlace.size = {0.0f, 0.0f};
    engine::GameObject& content = UiBuilder::MakeGroup("Content", view.transform(), contentPlace);
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    scroll.SetVertical(false);

    const WidgetLayout& cell = l.Widget("LevelButton");
    const float spacing = cell.size.x + 30.0f;
    for (int page = 0; page < pages; ++page) {
        // Each page takes an equal share of the content: the second of three spans 1/3 to 2/3,
        // which is one view width. This holds only while the content's right anchor uses the same
        // page count.
        WidgetLayout pagePlace;
        pagePlace.anchorMin = {static_cast<float>(page) / static_cast<float>(pages), 0.0f};
        pagePlace.anchorMax = {static_cast<float>(page + 1) / static_cast<float>(pages), 1.0f};
        pagePlace.size = {0.0f, 0.0f};
        engine::GameObject& pageObject =
            UiBuilder::MakeGroup("Page" + std::to_string(page + 1), content.transform(), pagePlace);
        // At four per page the third page starts at 2 * 4 + 1 = 9, and the minimum cuts its end
        // from 12 to 10.
        const int first = page * perPage + 1;
        const int last = std::min(LevelTable::kLevels, first + perPage - 1);
        for (int level = first; level <= last; ++level) {
            // Centres the buttons this page really has: levels 9 and 10 sit at -0.5 and 0.5
            // spacings, while a full page of four runs from -1.5 to 1.5.
            const float x =
                (static_cast<float>(level - first) - 0.5f * static_cast<float>(last - first)) *
                spacing;
            // Levels are added in rising order, so index i holds level i + 1; the personal best
            // captions count on this.
            menu->levels.emplace_back(LevelButton(l, pageObject.transform(), level, x, menu));
        }
    }

    // The pager sits on the content, the parent of the pages, and is given the parent of the
    // indicators and the scrollbar's object further down.
    auto& pager = content.AddComponent<swipe>();
    pager.colors[0] = c.settings.pagerColors[0];
    pager.colors[1] = c.settings.pagerColors[1];
    engine::GameObject& indicators =
        UiBuilder::MakeGroup("Indicators", *p.footer, l.Widget("PageIndicators"));
    pager.Btn_Lvl1 = indicators;
    const WidgetLayout& dot = l.Widget("PageIndicator");
    engine::Ref<swipe> heldPager = pager;
    for (int page = 0; page < pages; ++page) {
        // The indicators are two dot widths apart, which leaves one width free between them: three
        // sit at -2, 0 and 2 widths.
        WidgetLayout place = dot;
        place.position.x =
            (static_cast<float>(page) - 0.5f * static_cast<float>(pages - 1)) * (dot.size.x * 2.0f);
        engine::Button& indicator = UiBuilder::MakeButton("Page" + std::to_string(page + 1),
                                                          indicators.transform(), place, "");
        indicator.gameObject().GetComponent<engine::Image>()->SetSprite("disc");
        // The pager is told which button was pressed, not a page number. Capturing a Ref keeps the
        // callback from copying the button itself.
        engine::Ref<engine::Button> self = indicator;
        indicator.onClick.Add([heldPager, self] {
            if (heldPager) heldPager->WhichBtnClicked(self.get());
        });
    }
    engine::Image& barBack =
        UiBuilder::MakeImage("ScrollBar", *p.footer, l.Widget("PageScrollbar"));
    barBack.SetSprite("rounded");
    auto& bar = barBack.gameObject().AddComponent<engine::Scrollbar>();
    // The handle covers the share of the content in view, so with three pages it fills a third of
    // the bar.
    bar.SetSize(1.0f / static_cast<float>(pages));
    engine::Image& handle =
        UiBuilder::MakeImage("Handle", barBack.transform(), l.Widget("PageScrollHandle"));
    handle.SetSprite("rounded");
    bar.SetHandleRect(handle.gameObject().GetComponent<engine::RectTransform>());
    scroll.SetHorizontalScrollbar(&bar);
    pager.scrollbar = barBack.gameObject();

    // RIDE passes only the scene to load; the level number reaches the menu separately, through
    // the clicks on the level buttons.
    MenuWidgets::MakeButton(
        l, *p.footer, "Ride", "ActionButton", "RIDE",
        [held = engine::Ref<Menu>(menu)] {
            if (held) held->SelectScene(Menu::kGameplayScene);
        },
        true);
}

}  // namespace game
