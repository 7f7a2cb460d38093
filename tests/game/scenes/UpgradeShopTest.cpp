// The garage's upgrade shop as the game builds it: what a purchase costs and
// stores (in one transaction, never below zero), paints and wheels owned as
// they are shown, the bike on the stand wearing what was bought, the stat bars
// and the extras.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/VX_ModApplier.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/menus/VX_ModHandler.h"
#include "game/menus/VX_ModificationColor.h"
#include "game/menus/VX_ModificationUpgrade.h"
#include "game/menus/VX_ModificationWheel.h"
#include "game/scenes/MainMenuScene.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/WheelCollider.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

// Click and TextAt put this in front of their argument, so a test names only the part below the
// card. The shop's Message and Stats lie outside it and are looked up by their full path.
constexpr const char* kCard = "Menu/Garage/Content/ModCarPanel/Card/";

// Each test presses real buttons and then compares up to three places that have to agree: the
// stored prefs, the mods of the bike on the stand and the texts of the page. Launch must come
// first, because every other helper uses the host or the pointers it sets.
class UpgradeShopTest : public HostedSceneTest {
protected:
    // The order matters: the menu instance is fetched after the scene has run, and the shop is
    // looked up once the garage menu is enabled. ASSERT macros need a void function, so the
    // results land in members instead of being returned.
    void Launch(std::initializer_list<std::pair<const char*, int>> prefs) {
        ASSERT_NO_FATAL_FAILURE(MakeHost(prefs));
        host_->Start(MainMenuScene::kBuildIndex);
        rt().RunFrames(2);
        menu_ = VX_MainMenuHandler::Instance();
        ASSERT_NE(menu_, nullptr);
        menu_->EnableMenu(menu_->carSelectionMenu.get());
        rt().RunFrames(2);
        shop_ = engine::World::FindObjectOfType<VX_ModHandler>();
        ASSERT_NE(shop_, nullptr);
    }
    // True means the press was delivered, not that anything was bought: a refused purchase returns
    // true as well. One frame runs before the caller checks the outcome.
    bool Click(const std::string& path) {
        const bool ok = host_->ui().ClickPath(kCard + path);
        rt().RunFrames(1);
        return ok;
    }
    // A missing object or text yields a marker holding the path, so a failed comparison names the
    // widget instead of crashing on null.
    std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::UISystem::FindByPath(kCard + path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }
    // Asked of the shop on each call instead of being kept, so it follows the bike on the stand.
    // It is dereferenced unchecked and needs a bike to be shown.
    VX_ModApplier& Mods() { return *shop_->ShownMods(); }
    const std::string& Name() { return Mods().bikeName(); }
    const ShopData& Shop() { return host_->data().shop; }
    /// The first paint of the list with this kind of price.
    int PaintPricedIn(bool gems) {
        // Free paints are skipped whatever their currency. The index counts from 0 while the
        // swatches count from 1, so index 3 is clicked as Paint4.
        for (size_t i = 0; i < Shop().paints.size(); ++i)
            if (!Shop().paints[i].price.free() && Shop().paints[i].price.gems == gems)
                return static_cast<int>(i);
        return -1;
    }
    bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

    VX_MainMenuHandler* menu_ = nullptr;
    VX_ModHandler* shop_ = nullptr;
};

TEST_F(UpgradeShopTest, AnUpgradeCostsExactlyItsPriceAndOneCoinShortBuysNothing) {
    Launch({});
    const Cars& scooter = host_->data().playerCars.cars[0];
    // The level passed is the one being bought, not the one owned: a bike at level 0 pays the
    // price of level 1, and afterwards the label must show that of level 2.
    const ShopPrice first =
        Shop().UpgradePrice(ShopData::Upgrade::Speed, 1, scooter.upgradePriceScale);
    ASSERT_FALSE(first.gems);
    EXPECT_EQ(TextAt("Upgrades/Speed/Buy/Label"), VX_ModHandler::PriceText(first));

    PrefKeys::Currency.Set(first.amount - 1);
    // The button still takes the press when the money is short; the refusal shows in the panel and
    // in the unchanged balance and level.
    ASSERT_TRUE(Click("Upgrades/Speed/Buy"));
    EXPECT_EQ(PrefKeys::Currency.Get(), first.amount - 1);
    EXPECT_EQ(PrefKeys::SpeedLevel.GetInt(Name()), 0);
    EXPECT_EQ(Mods().speedLevel, 0);
    EXPECT_TRUE(Shown(menu_->insufficientBalacePanal));
    // Hidden by hand so that the later check proves the successful purchase did not open it again.
    menu_->insufficientBalacePanal->SetActive(false);

    // A balance equal to the price has to be enough, which leaves exactly 0.
    PrefKeys::Currency.Set(first.amount);
    ASSERT_TRUE(Click("Upgrades/Speed/Buy"));
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
    EXPECT_EQ(PrefKeys::SpeedLevel.GetInt(Name()), 1);
    EXPECT_FALSE(Shown(menu_->insufficientBalacePanal));
    // The bike on the stand is the faster one at once, and its bar glides there.
    EXPECT_FLOAT_EQ(Mods().maxSpeed, Mods().SpeedAt(1));
    // Only one frame has passed since the purchase, so the bar must still lag behind its target;
    // the 60 frames below let it arrive.
    EXPECT_GT(shop_->speedStat.target, shop_->speedStat.shown);
    rt().RunFrames(60);
    EXPECT_FLOAT_EQ(shop_->speedStat.shown, shop_->speedStat.target);
    EXPECT_EQ(TextAt("Upgrades/Speed/Buy/Label"),
              VX_ModHandler::PriceText(
                  Shop().UpgradePrice(ShopData::Upgrade::Speed, 2, scooter.upgradePriceScale)));
    const engine::GameObject* message =
        engine::UISystem::FindByPath("Menu/Garage/Content/UpgradeShop/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(message->GetComponent<engine::Text>()->text(), "SPEED LEVEL 1");

    // Prices rise with the level; at level 5 there is nothing left to buy.
    int last = first.amount;
    // The first round compares level 2 of the brakes with level 1 of the speed, since last still
    // holds the speed price; later rounds compare brake prices with each other.
    for (int level = 2; level <= 5; ++level) {
        const int price =
            Shop().UpgradePrice(ShopData::Upgrade::Brake, level, scooter.upgradePriceScale).amount;
        EXPECT_GT(price, last);
        last = price;
    }
    // Enough money that only the level cap can stop the buying. Seven presses for five levels
    // leave two that must do nothing, so their results are not checked.
    PrefKeys::Currency.Set(1000000);
    for (int i = 0; i < 7; ++i)
        Click("Upgrades/Brakes/Buy");
    EXPECT_EQ(PrefKeys::BrakeLevel.GetInt(Name()), 5);
    EXPECT_EQ(TextAt("Upgrades/Brakes/Buy/Label"), "MAX");
    EXPECT_FALSE(shop_->upgrades[2]->buy->interactable());
}

TEST_F(UpgradeShopTest, GemPricesComeOffTheGemsAndLeaveTheCoins) {
    Launch({});
    const ShopPrice turbo = Shop().turbo;
    ASSERT_TRUE(turbo.gems);
    // Both balances are filled so that a charge to the wrong one would show.
    PrefKeys::Currency.Set(5000);
    PrefKeys::Gems.Set(turbo.amount - 1);
    ASSERT_TRUE(Click("ExtrasTab"));
    ASSERT_TRUE(Click("Extras/Turbo/Buy"));
    EXPECT_FALSE(PrefKeys::Turbo.GetFlag(Name()));
    EXPECT_EQ(PrefKeys::Gems.Get(), turbo.amount - 1);
    PrefKeys::Gems.Set(turbo.amount);
    ASSERT_TRUE(Click("Extras/Turbo/Buy"));
    EXPECT_TRUE(PrefKeys::Turbo.GetFlag(Name()));
    EXPECT_EQ(PrefKeys::Gems.Get(), 0);
    EXPECT_EQ(PrefKeys::Currency.Get(), 5000);
    EXPECT_TRUE(Mods().isTurboPurchased);
    EXPECT_EQ(TextAt("Extras/Turbo/Buy/Label"), "FITTED");

    // The siren comes switched on; its button then switches it, for nothing.
    PrefKeys::Currency.Set(Shop().siren.amount);
    ASSERT_TRUE(Click("Extras/Siren/Buy"));
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
    EXPECT_TRUE(PrefKeys::Siren.GetFlag(Name()));
    EXPECT_TRUE(PrefKeys::SirenAttached.GetFlag(Name()));
    EXPECT_TRUE(Mods().siren && Mods().siren->activeSelf());
    // The same button with a balance of 0: a second charge would be refused and leave the siren
    // on. Owning it and having it attached are separate flags.
    ASSERT_TRUE(Click("Extras/Siren/Buy"));
    EXPECT_FALSE(PrefKeys::SirenAttached.GetFlag(Name()));
    EXPECT_EQ(TextAt("Extras/Siren/Buy/Label"), "OFF");
}

TEST_F(UpgradeShopTest, FreePaintsAndWheelsAreOwnedAsTheyAreShownAndBoughtOnesGoOnTheBike) {
    Launch({});
    const ShopData::Paint& free = Shop().paints[1];
    ASSERT_TRUE(free.price.free());
    const std::string freeKey =
        PrefKeys::OwnedColor.For(Name()) + VX_ModApplier::ColorText(free.color);
    // Pins the shape of the stored key: bike name, OwnedColor, colour text. A change to it would
    // lose the paints already saved under the old keys.
    EXPECT_EQ(freeKey.substr(Name().size()), "OwnedColor" + VX_ModApplier::ColorText(free.color));
    // Not shown yet: not owned yet.
    EXPECT_FALSE(engine::Prefs::HasKey(freeKey));
    ASSERT_TRUE(Click("PaintTab"));
    EXPECT_EQ(engine::Prefs::GetInt(freeKey), 1);

    const int paid = PaintPricedIn(/*gems=*/false);
    ASSERT_GE(paid, 0);
    const ShopData::Paint& paint = Shop().paints[static_cast<size_t>(paid)];
    const std::string paidKey =
        PrefKeys::OwnedColor.For(Name()) + VX_ModApplier::ColorText(paint.color);
    EXPECT_FALSE(engine::Prefs::HasKey(paidKey));
    // Exactly one purchase is affordable, so choosing the paint again further down can only work
    // if it is not charged twice.
    PrefKeys::Currency.Set(paint.price.amount);
    ASSERT_TRUE(Click("Paint/Paint" + std::to_string(paid + 1) + "/Swatch"));
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
    EXPECT_EQ(engine::Prefs::GetInt(paidKey), 1);
    EXPECT_EQ(PrefKeys::BodyColor.GetColour(Name(), engine::Color::Black()), paint.color);
    // The bike on the stand wears it at once.
    ASSERT_FALSE(Mods().bodyRenderers.empty());
    for (const auto& r : Mods().bodyRenderers)
        EXPECT_EQ(r->material().color, paint.color);
    EXPECT_EQ(TextAt("Paint/PaintName"), paint.name);
    // Owned now: choosing it again, or going back to a free one, costs nothing.
    ASSERT_TRUE(Click("Paint/Paint2/Swatch"));
    ASSERT_TRUE(Click("Paint/Paint" + std::to_string(paid + 1) + "/Swatch"));
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
    EXPECT_EQ(Mods().bodyColor, paint.color);

    // Wheels: the stock one is owned when the page shows; a bought one is fitted at once.
    ASSERT_TRUE(Click("WheelsTab"));
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::OwnedWheel.For(Name()) + "0"), 1);
    EXPECT_EQ(TextAt("Wheels/Wheel1/Price"), "FITTED");
    std::vector<sdk::WheelCollider*> wheels;
    menu_->createdCars[0]->GetComponentsInChildren<sdk::WheelCollider>(wheels, true);
    ASSERT_FALSE(wheels.empty());
    // The bike's own wheels, as its model draws them.
    std::vector<std::pair<engine::Transform*, float>> own;
    // Recorded before another wheel is fitted, because fitting changes the radius. The transform
    // is kept to compare identity later, not just looks.
    for (const sdk::WheelCollider* w : wheels)
        own.emplace_back(w->model.get(), w->radius);
    // Index 4 is Wheel5 on the page, while the stored selection and the ownership key both use the
    // 4.
    const ShopPrice wheelPrice = Shop().wheels.wheels[4].price;
    PrefKeys::Currency.Set(wheelPrice.amount);
    ASSERT_TRUE(Click("Wheels/Wheel5"));
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
    EXPECT_EQ(PrefKeys::SelectedWheel.GetInt(Name()), 4);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::OwnedWheel.For(Name()) + "4"), 1);
    // The fitted wheel brings its own radius, which replaces that of each collider.
    for (const sdk::WheelCollider* w : wheels)
        EXPECT_NEAR(w->radius, 0.36f, 1e-4f);
    EXPECT_EQ(TextAt("Wheels/Wheel5/Price"), "FITTED");
    EXPECT_EQ(TextAt("Wheels/Wheel1/Price"), "OWNED");

    // STOCK after it: the bike's own wheels come back, the very ones it had.
    ASSERT_TRUE(Click("Wheels/Wheel1"));
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
    EXPECT_EQ(PrefKeys::SelectedWheel.GetInt(Name()), Shop().stockWheel);
    // Another frame passes before the children are counted, so the removed wheel has had time to
    // go.
    rt().Tick(1.0 / 60.0);
    for (size_t i = 0; i < wheels.size(); ++i) {
        EXPECT_EQ(wheels[i]->model.get(), own[i].first);
        EXPECT_TRUE(own[i].first->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(wheels[i]->radius, own[i].second);
        EXPECT_EQ(wheels[i]->transform().childCount(), 1);  // the fitted wheel went
    }
    EXPECT_EQ(TextAt("Wheels/Wheel1/Price"), "FITTED");
}

TEST_F(UpgradeShopTest, APurchaseTheStoreCannotFinishTakesNoMoneyAndChangesNothing) {
    Launch({});
    const int paid = PaintPricedIn(/*gems=*/false);
    const ShopData::Paint& paint = Shop().paints[static_cast<size_t>(paid)];
    PrefKeys::Currency.Set(paint.price.amount);
    const std::string key = PrefKeys::BodyColor.For(Name());
    sqlite3* other = nullptr;
    // A second connection to the database file behind the prefs. The trigger becomes part of the
    // schema in that file, so it stays in force after this connection closes.
    ASSERT_EQ(sqlite3_open((dir_ / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // Only an update of this bike's body colour fails; the writes for money and ownership would
    // succeed alone. ABORT undoes just the failing statement and leaves the transaction open, so
    // the earlier writes vanish only if the purchase rolls back as a whole.
    const std::string trigger =
        "CREATE TRIGGER fail_paint BEFORE UPDATE ON prefs WHEN NEW.key = '" + key +
        "' BEGIN SELECT RAISE(ABORT, 'disk gone'); END";
    ASSERT_EQ(sqlite3_exec(other, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    const engine::Color before = Mods().bodyColor;
    ASSERT_TRUE(Click("PaintTab"));
    ASSERT_TRUE(Click("Paint/Paint" + std::to_string(paid + 1) + "/Swatch"));
    EXPECT_EQ(PrefKeys::Currency.Get(), paint.price.amount);
    EXPECT_FALSE(engine::Prefs::HasKey(PrefKeys::OwnedColor.For(Name()) +
                                       VX_ModApplier::ColorText(paint.color)));
    EXPECT_EQ(Mods().bodyColor, before);
}

TEST_F(UpgradeShopTest, TheStatsFollowTheBikeOnTheStandAndTheShopOnlyAnOwnedOne) {
    Launch({});
    EXPECT_TRUE(Shown(menu_->modCarPanel));
    const float scooterSpeed = shop_->speedStat.target;
    menu_->PositiveCarIndex();
    rt().RunFrames(1);
    // The next bike is not owned: no shop, but its figures show, at once.
    EXPECT_FALSE(Shown(menu_->modCarPanel));
    EXPECT_GT(shop_->speedStat.target, scooterSpeed);
    // Changing the bike sets the bars at once, unlike a purchase, after which they glide.
    EXPECT_FLOAT_EQ(shop_->speedStat.shown, shop_->speedStat.target);
    const Cars& second = host_->data().playerCars.cars[1];
    auto* value =
        engine::UISystem::FindByPath("Menu/Garage/Content/UpgradeShop/Stats/TopSpeed/Value");
    ASSERT_NE(value, nullptr);
    // The cast drops the fraction, so a top speed of 140.7 would read 140 KM/H.
    EXPECT_EQ(value->GetComponent<engine::Text>()->text(),
              std::to_string(static_cast<int>(second.maxSpeed)) + " KM/H");
}

}  // namespace
}  // namespace game
