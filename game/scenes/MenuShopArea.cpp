// The main menu's upgrade shop, in the garage: the stat bars of the bike on the
// stand (for every bike, owned or not) and, in the garage's modification panel
// (shown for an owned bike), the shop's card with its tabs — UPGRADE (speed,
// handling and brake levels), PAINT, WHEELS and EXTRAS (siren, nitro, turbo) —
// and a line saying what the last purchase did.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/menus/VX_ButtonSoundScript.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/menus/VX_ModHandler.h"
#include "game/menus/VX_ModificationColor.h"
#include "game/menus/VX_ModificationUpgrade.h"
#include "game/menus/VX_ModificationWheel.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/UiBuilder.h"

namespace game {
namespace {

using Shop = VX_ModHandler;

// `base` moved by `offset` (in both its places).
WidgetLayout Moved(WidgetLayout base, engine::Vector2 offset) {
    // The layout came in by value, so the shift changes only this copy and the shared entry can
    // serve as the base for the next row or cell. The portrait place moves too, or repeated items
    // would pile up on one spot in that orientation.
    base.position += offset;
    base.portraitPosition += offset;
    return base;
}

engine::Image& Card(const SceneLayout& l, engine::Transform& parent, const char* name,
                    const char* place) {
    engine::Image& card = UiBuilder::MakeImage(name, parent, l.Widget(place));
    card.SetSprite("rounded");
    return card;
}

// A bar that shows its value by how much of its image is filled from side to side, so its
// rectangle keeps its size. It ignores the pointer, being for display only.
engine::Image& Bar(const SceneLayout& l, engine::Transform& parent, const char* name,
                   const char* place) {
    engine::Image& bar = UiBuilder::MakeImage(name, parent, l.Widget(place));
    bar.SetType(engine::ImageType::Filled);
    bar.SetFillMethod(engine::FillMethod::Horizontal);
    bar.SetRaycastTarget(false);
    return bar;
}

// Builds the stat card and ties its texts and bars to the shop's own StatBar fields, so that the
// shop can update them later without searching the scene. It ends by setting the top speed that
// the shop keeps as its reference.
void Stats(MainMenuSceneContext& c, engine::Transform& shopRoot, Shop& shop) {
    const SceneLayout& l = c.layout;
    engine::Image& card = Card(l, shopRoot, "Stats", "StatsCard");
    card.SetRaycastTarget(false);
    struct Row {
        const char* name;
        const char* caption;
        // A reference, so the loop below writes straight into the shop's field and not into a
        // copy.
        Shop::StatBar& stat;
    };
    const Row rows[] = {{"TopSpeed", "TOP SPEED", shop.speedStat},
                        {"Handling", "HANDLING", shop.handlingStat},
                        {"Brakes", "BRAKES", shop.brakeStat}};
    const float rowStep = l.Widget("StatRow").size.y;
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        // Rows go downwards, so the offset is negative: with a row height of 60 the three rows sit
        // at 0, -60 and -120 from the layout's place.
        const engine::Vector2 down{0.0f, -rowStep * static_cast<float>(i)};
        engine::GameObject& row =
            UiBuilder::MakeGroup(r.name, card.transform(), Moved(l.Widget("StatRow"), down));
        UiBuilder::MakeText("Caption", row.transform(), l.Widget("StatCaption"), r.caption);
        r.stat.value = UiBuilder::MakeText("Value", row.transform(), l.Widget("StatValue"), "");
        engine::Image& track =
            UiBuilder::MakeImage("Track", row.transform(), l.Widget("StatTrack"));
        track.SetRaycastTarget(false);
        // The limit is made before the bar so that the bar, a later sibling, is drawn over it.
        r.stat.limit = Bar(l, track.transform(), "Limit", "StatLimit");
        r.stat.bar = Bar(l, track.transform(), "Bar", "StatBar");
    }
    // Takes the highest fully upgraded speed among the bikes: 180, 240 and 210 give 240. Starting
    // from 1 keeps the result at 1 or more, even for an empty list.
    float top = 1.0f;
    for (const Cars& car : c.data.playerCars.cars)
        top = std::max(top, car.maxUpgradeSpeed);
    shop.statTopSpeed = top;
}

// Makes a row per upgrade, with a VX_ModificationUpgrade component that holds the row's level
// marks, buy button and price text. The component is also listed in shop.upgrades, and it points
// back to the shop through its handler field.
void UpgradesPage(const SceneLayout& l, engine::Transform& page, Shop& shop) {
    const char* names[] = {"Speed", "Handling", "Brakes"};
    const char* captions[] = {"SPEED", "HANDLING", "BRAKES"};
    const float rowStep = l.Widget("ShopRow").size.y;
    for (int i = 0; i < 3; ++i) {
        const engine::Vector2 down{0.0f, -rowStep * static_cast<float>(i)};
        engine::GameObject& row =
            UiBuilder::MakeGroup(names[i], page, Moved(l.Widget("ShopRow"), down));
        UiBuilder::MakeText("Caption", row.transform(), l.Widget("ShopRowCaption"), captions[i]);
        auto& upgrade = row.AddComponent<VX_ModificationUpgrade>();
        // The row number is cast straight to the enum, so the names and captions above must stay
        // in the order of ShopData::Upgrade.
        upgrade.upgrade = static_cast<ShopData::Upgrade>(i);
        upgrade.handler = shop;
        const WidgetLayout& pip = l.Widget("ShopPip");
        // The mark's own layout colour doubles as the lit colour; from ShopPipOff only the colour
        // is used, not its place or size.
        upgrade.litColor = pip.color;
        upgrade.unlitColor = l.Widget("ShopPipOff").color;
        for (int k = 0; k < ShopData::kLevels; ++k) {
            // Marks run to the right with a gap of 10: at a width of 30 they start at 0, 40, 80
            // and so on.
            engine::Image& mark = UiBuilder::MakeImage(
                "Level" + std::to_string(k + 1), row.transform(),
                Moved(pip, {(pip.size.x + 10.0f) * static_cast<float>(k), 0.0f}));
            mark.SetSprite("rounded");
            mark.SetRaycastTarget(false);
            upgrade.pips.emplace_back(mark);
        }
        // The button is made with an empty label and no action; its click is added below, and its
        // label becomes the price text.
        engine::Button& buy = MenuWidgets::MakeButton(l, row.transform(), "Buy", "ShopBuy", "", {},
                                                      /*clickSound=*/false);
        engine::Ref<VX_ModificationUpgrade> held = upgrade;
        buy.onClick.Add([held] {
            if (held) held->Buy();
        });
        upgrade.buy = buy;
        upgrade.price = *buy.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
        shop.upgrades.emplace_back(upgrade);
    }
}

// Lays the paints out in a grid, with a slot per paint that holds the selection mark, the swatch
// button and the price. A slot's number is the paint's index in the shop data, which is how its
// component knows what it sells.
void PaintPage(MainMenuSceneContext& c, engine::Transform& page, Shop& shop) {
    const SceneLayout& l = c.layout;
    const WidgetLayout& cell = l.Widget("Swatch");
    const int perRow = 5;
    const auto& paints = c.data.shop.paints;
    for (int i = 0; i < static_cast<int>(paints.size()); ++i) {
        // The remainder gives the column and the quotient the row. With cells of 80 by 80, paint
        // index 7 is in column 2 of row 1, at x = 102 * 2 = 204 and y = -142.
        const engine::Vector2 at{(cell.size.x + 22.0f) * static_cast<float>(i % perRow),
                                 -(cell.size.y + 62.0f) * static_cast<float>(i / perRow)};
        engine::GameObject& slot = UiBuilder::MakeGroup("Paint" + std::to_string(i + 1), page,
                                                        Moved(l.Widget("SwatchSlot"), at));
        // Made before the swatch, so it lies behind it and shows only where it reaches past the
        // swatch's edge. It starts hidden.
        engine::Image& mark =
            UiBuilder::MakeImage("Selected", slot.transform(), l.Widget("SwatchSelected"), false);
        mark.SetSprite("rounded");
        mark.SetRaycastTarget(false);
        engine::Button& button = UiBuilder::MakeButton("Swatch", slot.transform(), cell, "");
        auto& colour = button.gameObject().AddComponent<VX_ModificationColor>();
        colour.paint = i;
        colour.handler = shop;
        // The button's own image is the swatch, so colouring it needs no extra object.
        colour.swatch = *button.GetComponent<engine::Image>();
        colour.selected = mark.gameObject();
        colour.price = UiBuilder::MakeText("Price", slot.transform(), l.Widget("SwatchPrice"), "");
        engine::Ref<VX_ModificationColor> held = colour;
        button.onClick.Add([held] {
            if (held) held->Choose();
        });
        shop.colors.emplace_back(colour);
    }
    // A single text for the whole page, kept outside the slots.
    shop.paintName = UiBuilder::MakeText("PaintName", page, l.Widget("PaintName"), "");
}

// The same scheme as the paint page, but the button itself is the cell: the mark and the price are
// its children, and its label carries the wheel's name from the shop data.
void WheelsPage(MainMenuSceneContext& c, engine::Transform& page, Shop& shop) {
    const SceneLayout& l = c.layout;
    const WidgetLayout& cell = l.Widget("WheelButton");
    const VX_Wheels& list = c.data.shop.wheels;
    for (int i = 0; i < list.count(); ++i) {
        // Two to a row: with cells of 200 by 60, index 3 is in column 1 of row 1, at x = 220 and y
        // = -72.
        const engine::Vector2 at{(cell.size.x + 20.0f) * static_cast<float>(i % 2),
                                 -(cell.size.y + 12.0f) * static_cast<float>(i / 2)};
        engine::Button& button =
            UiBuilder::MakeButton("Wheel" + std::to_string(i + 1), page, Moved(cell, at),
                                  list.wheels[static_cast<size_t>(i)].name);
        // The label already has a place from MakeButton; it is moved because the price shares the
        // button with it.
        UiBuilder::Place(button.transform().Find("Label")->gameObject(), l.Widget("WheelName"));
        engine::Image& mark =
            UiBuilder::MakeImage("Selected", button.transform(), l.Widget("WheelSelected"), false);
        mark.SetSprite("rounded");
        mark.SetRaycastTarget(false);
        auto& wheel = button.gameObject().AddComponent<VX_ModificationWheel>();
        wheel.wheel = i;
        wheel.handler = shop;
        wheel.selected = mark.gameObject();
        wheel.price = UiBuilder::MakeText("Price", button.transform(), l.Widget("WheelPrice"), "");
        engine::Ref<VX_ModificationWheel> held = wheel;
        button.onClick.Add([held] {
            if (held) held->Choose();
        });
        shop.wheels.emplace_back(wheel);
    }
}

// Unlike the other pages, the rows here have no component of their own. The shop holds the status,
// button and label in its Extra fields, and a click calls one of its methods directly.
void ExtrasPage(const SceneLayout& l, engine::Transform& page, Shop& shop) {
    engine::Ref<Shop> held = shop;
    struct Row {
        const char* name;
        const char* caption;
        Shop::Extra& extra;
        void (Shop::*buy)();
    };
    const Row rows[] = {{"Siren", "SIREN", shop.siren, &Shop::SirenClicked},
                        {"Nitro", "NITRO", shop.nitrous, &Shop::BuyNitrous},
                        {"Turbo", "TURBO", shop.turbo, &Shop::BuyTurbo}};
    const float rowStep = l.Widget("ShopRow").size.y;
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        const engine::Vector2 down{0.0f, -rowStep * static_cast<float>(i)};
        engine::GameObject& row =
            UiBuilder::MakeGroup(r.name, page, Moved(l.Widget("ShopRow"), down));
        UiBuilder::MakeText("Caption", row.transform(), l.Widget("ShopRowCaption"), r.caption);
        r.extra.status =
            UiBuilder::MakeText("Status", row.transform(), l.Widget("ShopRowStatus"), "");
        engine::Button& button = MenuWidgets::MakeButton(l, row.transform(), "Buy", "ShopBuy", "",
                                                         {}, /*clickSound=*/false);
        // Copied out of the row because the table is local and the click comes after it is gone.
        void (Shop::*buy)() = r.buy;
        button.onClick.Add([held, buy] {
            if (Shop* s = held.get()) (s->*buy)();
        });
        r.extra.button = button;
        r.extra.label =
            *button.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    }
}

// The bike's purchase popup says what each way of paying costs.
void PurchasePrices(VX_MainMenuHandler& menu) {
    engine::GameObject* buy = menu.buyCarButton.get();
    engine::GameObject* popup = menu.buyPanal.get();
    engine::Button* button = buy ? buy->GetComponent<engine::Button>() : nullptr;
    // Without both the garage's buy button and the popup there is nothing to connect, so the
    // popup's labels stay as they were built.
    if (!button || !popup) return;
    // A missing path or text gives an empty reference, and the click handler then skips that label
    // alone.
    auto label = [popup](const char* path) -> engine::Ref<engine::Text> {
        engine::Transform* t = popup->transform().Find(path);
        engine::Text* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? engine::Ref<engine::Text>(*text) : engine::Ref<engine::Text>();
    };
    engine::Ref<engine::Text> coins = label("Card/WithCoins/Label");
    engine::Ref<engine::Text> gems = label("Card/WithGems/Label");
    engine::Ref<VX_MainMenuHandler> held = menu;
    // Prices are read at the click and not while building, because the bike at carIndex can change
    // in between. The texts are found once, here.
    button->onClick.Add([held, coins, gems] {
        const GameData* data = GameData::Current();
        // Stays null when the handler or the game data is absent, or when there is no bike at that
        // index; the labels then keep their last text.
        const Cars* car = held && data ? data->playerCars.At(held->carIndex) : nullptr;
        if (!car) return;
        // The second value tells PriceText the currency: false for coins, true for gems.
        if (coins) coins->SetText("PAY " + Shop::PriceText({car->price, false}));
        if (gems) gems->SetText("PAY " + Shop::PriceText({car->priceInGems, true}));
    });
}

}  // namespace

// Puts the stats and message on a root beside the modification panel, and the tabbed card inside
// that panel, so the stats do not vanish with the card. The garage and its panel must already be
// in the handler's fields; if either is absent, no shop is built.
void MainMenuScene::UpgradeShop(MainMenuSceneContext& c) {
    const SceneLayout& l = c.layout;
    VX_MainMenuHandler* menu = c.menu;
    engine::GameObject* garage = menu->carSelectionMenu.get();
    engine::GameObject* panel = menu->modCarPanel.get();
    if (!garage || !panel) return;
    engine::Transform& content = *panel->transform().parent();

    // The shop follows the bike on the stand while the garage is up, owned or not, so
    // that the stats show for every bike; its card is in the modification panel.
    engine::GameObject& root = UiBuilder::MakeGroup("UpgradeShop", content, l.Widget("FullScreen"));
    auto& shop = root.AddComponent<Shop>();
    shop.menu = menu;
    Stats(c, root.transform(), shop);

    engine::Image& card = Card(l, panel->transform(), "Card", "ShopCard");
    const char* tabNames[] = {"UpgradeTab", "PaintTab", "WheelsTab", "ExtrasTab"};
    const char* tabLabels[] = {"UPGRADE", "PAINT", "WHEELS", "EXTRAS"};
    const char* pageNames[] = {"Upgrades", "Paint", "Wheels", "Extras"};
    const WidgetLayout& tab = l.Widget("ShopTab");
    engine::Ref<Shop> held = shop;
    // The index ties a tab to its page and to ShowPage, so the three tables above need an entry
    // for each of the kPages pages, in the same order.
    for (int i = 0; i < Shop::kPages; ++i) {
        engine::Button& button = UiBuilder::MakeButton(
            tabNames[i], card.transform(),
            Moved(tab, {(tab.size.x + 8.0f) * static_cast<float>(i), 0.0f}), tabLabels[i]);
        button.gameObject().AddComponent<VX_ButtonSoundScript>();
        // The highlight of the page in view, drawn under the tab's label.
        engine::Image& mark =
            UiBuilder::MakeImage("Highlight", button.transform(), l.Widget("ShopTabOn"), false);
        mark.SetRaycastTarget(false);
        // MakeButton has already added the label, so the new highlight comes after it and would
        // cover it; moving the label to the end puts it back on top.
        button.transform().Find("Label")->SetAsLastSibling();
        button.onClick.Add([held, i] {
            if (held) held->ShowPage(i);
        });
        shop.tabs[static_cast<size_t>(i)] = button.gameObject();
        // Only the first page starts active, since the pages share one place and would otherwise
        // overlap.
        engine::GameObject& page =
            UiBuilder::MakeGroup(pageNames[i], card.transform(), l.Widget("ShopPage"), i == 0);
        shop.pages[static_cast<size_t>(i)] = page;
    }
    // These fixed indices must agree with the order of the tab and page tables, or a tab would
    // open another tab's content.
    UpgradesPage(l, shop.pages[0]->transform(), shop);
    PaintPage(c, shop.pages[1]->transform(), shop);
    WheelsPage(c, shop.pages[2]->transform(), shop);
    ExtrasPage(l, shop.pages[3]->transform(), shop);
    // What a purchase did shows under the stats, where nothing else is.
    shop.message = UiBuilder::MakeText("Message", root.transform(), l.Widget("ShopMessage"), "");
    // Hidden from the start, as there is no purchase to report yet.
    shop.message->gameObject().SetActive(false);
    PurchasePrices(*menu);
}

}  // namespace game
