// The main menu's garage: the name of the bike on the stand, the arrows and a
// button per bike to browse, the price in coins and gems, BUY (for a bike not
// owned, opening the purchase popup) or RIDE THIS (for an owned one, going on
// to the modes), the place of the upgrade shop, and the purchase popups.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/UiBuilder.h"

namespace game {
namespace {

using Menu = VX_MainMenuHandler;

// "Bike_Scooter" -> "SCOOTER": what a bike's button says.
std::string ShortName(const std::string& vehicleName) {
    // Cuts at the first underscore only, so "Bike_Red_Fox" becomes "RED_FOX"; a name without one
    // is kept whole. Only the letters a to z are raised, and other characters pass through.
    const size_t cut = vehicleName.find('_');
    std::string s = cut == std::string::npos ? vehicleName : vehicleName.substr(cut + 1);
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

// Makes the three popups and hands each to the menu. The object names used here, such as
// "BuyPanel", "WithCoins" and "Ok", are also the paths in the key table of MenuKeyboardArea.cpp,
// so a rename has to be made in both places.
void Popups(MainMenuSceneContext& c, engine::Transform& garage) {
    const SceneLayout& l = c.layout;
    Menu* menu = c.menu;
    // Makes a click handler that hides one popup. It keeps a Ref rather than the reference passed
    // in, and does nothing if that Ref is empty.
    auto closes = [](engine::GameObject& popup) {
        return [p = engine::Ref<engine::GameObject>(popup)] {
            if (p) p->SetActive(false);
        };
    };

    engine::GameObject& buy = MenuWidgets::MakePopup(l, garage, "BuyPanel", "BUY THIS BIKE?", "");
    // The result of Find is used unchecked, so MakePopup has to give every popup a child named
    // "Card".
    engine::Transform& card = *buy.transform().Find("Card");
    MenuWidgets::MakeButton(l, card, "WithCoins", "PopupButton1", "PAY WITH COINS",
                            MenuWidgets::Call(menu, &Menu::BuyCarWithCurrency), true);
    MenuWidgets::MakeButton(l, card, "WithGems", "PopupButton2", "PAY WITH GEMS",
                            MenuWidgets::Call(menu, &Menu::BuyCarWithGems), true);
    MenuWidgets::MakeButton(l, card, "Cancel", "PopupButton3", "CANCEL", closes(buy), true);
    menu->buyPanal = buy;

    engine::GameObject& poor = MenuWidgets::MakePopup(l, garage, "NotEnough", "NOT ENOUGH",
                                                      "Ride more to earn coins and gems.");
    MenuWidgets::MakeButton(l, *poor.transform().Find("Card"), "Ok", "PopupButton3", "OK",
                            closes(poor), true);
    menu->insufficientBalacePanal = poor;

    engine::GameObject& bought = MenuWidgets::MakePopup(l, garage, "Purchased", "IT'S YOURS!",
                                                        "The bike is in your garage.");
    MenuWidgets::MakeButton(l, *bought.transform().Find("Card"), "Ok", "PopupButton3", "OK",
                            closes(bought), true);
    menu->successfullyPurchasePanal = bought;
}

}  // namespace

// Builds the panel from the top down and stores in the menu each part it has to update or show
// later. The menu and the canvas must already be in the context.
void MainMenuScene::Garage(MainMenuSceneContext& c) {
    const SceneLayout& l = c.layout;
    Menu* menu = c.menu;
    engine::Ref<Menu> held = menu;
    MenuWidgets::Panel p = MenuWidgets::MakePanel(l, c.canvas->transform(), "Garage", "GARAGE");
    menu->carSelectionMenu = *p.root;
    MenuWidgets::MakeButton(l, *p.header, "Back", "BackButton", "BACK",
                            MenuWidgets::Call(menu, &Menu::BackFromPLayerSelectionClicked), false);
    menu->vehicleNameText = UiBuilder::MakeText("BikeName", *p.header, l.Widget("BikeName"), "");

    MenuWidgets::MakeButton(l, *p.content, "Previous", nullptr, "<",
                            MenuWidgets::Call(menu, &Menu::NegativeCarIndex), true);
    MenuWidgets::MakeButton(l, *p.content, "Next", nullptr, ">",
                            MenuWidgets::Call(menu, &Menu::PositiveCarIndex), true);

    // One button per bike; its second child is the highlight of the bike shown.
    const VX_PlayerCars& bikes = c.data.playerCars;
    engine::GameObject& row = UiBuilder::MakeGroup("Bikes", *p.footer, l.Widget("BikeButtons"));
    // The cell is shared layout data, so each button below changes its own copy.
    const WidgetLayout& cell = l.Widget("BikeButton");
    // One row across a landscape window; two rows in a portrait one, which is narrower.
    const engine::Vector2 gap = l.Widget("BikeButtons").size;
    // Rounding up puts the odd bike in the first portrait row: five bikes make rows of three and
    // two. With no bikes the divisor would be 0, but then the loop that divides by it never runs.
    const int count = bikes.count();
    const int perPortraitRow = (count + 1) / 2;
    // Centres n places around zero, one button width plus the gap apart. With a width of 100 and a
    // gap of 20, the first of five sits at (0 - 2) * 120 = -240 and the last at 240.
    auto across = [&](int at, int n) {
        return (static_cast<float>(at) - 0.5f * static_cast<float>(n - 1)) * (cell.size.x + gap.x);
    };
    for (int i = 0; i < count; ++i) {
        WidgetLayout place = cell;
        place.position.x = across(i, count);
        place.hasPortraitPosition = true;
        const int line = i / perPortraitRow;
        place.portraitPosition = {across(i % perPortraitRow, perPortraitRow),
                                  line == 0 ? cell.size.y + gap.y : 0.0f};
        // Object names count from 1, while the index given to the menu on a click counts from 0:
        // "Bike1" selects car 0.
        engine::Button& button =
            UiBuilder::MakeButton("Bike" + std::to_string(i + 1), row.transform(), place,
                                  ShortName(bikes.cars[static_cast<size_t>(i)].vehicleName));
        engine::Image& mark =
            UiBuilder::MakeImage("Highlight", button.transform(), l.Widget("BikeHighlight"), false);
        mark.SetSprite("rounded");
        mark.SetRaycastTarget(false);
        button.onClick.Add([held, i] {
            if (held) held->CustomCarIndex(i);
        });
        // Added in the order of the cars, so the place in this list is also the car's index.
        menu->chooseBikeBtns.emplace_back(button.gameObject());
    }

    engine::Image& coin =
        UiBuilder::MakeImage("PriceCoinIcon", *p.footer, l.Widget("PriceCoinIcon"));
    coin.SetSprite("disc");
    coin.SetRaycastTarget(false);
    menu->cashtxt = UiBuilder::MakeText("PriceCoins", *p.footer, l.Widget("PriceCoins"), "0");
    engine::Image& gem = UiBuilder::MakeImage("PriceGemIcon", *p.footer, l.Widget("PriceGemIcon"));
    gem.SetRaycastTarget(false);
    // A plain square turned by 45 degrees stands on its corner and serves as the gem.
    gem.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    menu->gemTxt = UiBuilder::MakeText("PriceGems", *p.footer, l.Widget("PriceGems"), "0");

    // BUY and RIDE THIS use the same "ActionButton" place, so they lie on top of each other and
    // only one should show at a time.
    engine::Button& buy =
        MenuWidgets::MakeButton(l, *p.footer, "Buy", "ActionButton", "BUY", {}, true);
    // The popup is looked up at the click, not now, because Popups makes it only at the end of
    // this method.
    buy.onClick.Add([held] {
        if (held && held->buyPanal) held->buyPanal->SetActive(true);
    });
    menu->buyCarButton = buy.gameObject();
    engine::Button& select =
        MenuWidgets::MakeButton(l, *p.footer, "Select", "ActionButton", "RIDE THIS", {}, false);
    // The mode panel is also read at the click: its area is built after the garage. The car is
    // selected before the menu moves on.
    select.onClick.Add([held] {
        if (!held) return;
        held->SelectCar();
        held->PanalSwichSound();
        held->EnableMenu(held->modsSelectionMenu.get());
    });
    menu->selectCarButton = select.gameObject();
    // The upgrade shop for an owned bike goes here.
    menu->modCarPanel = UiBuilder::MakeGroup("ModCarPanel", *p.content, l.Widget("ModCarPanel"));

    Popups(c, p.root->transform());
}

}  // namespace game
