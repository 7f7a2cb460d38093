/*
 * Sells the levels of one bike upgrade and draws the level reached. LevelField maps the upgrade
 * kind to the matching level in the mods, for reading and for raising it. NextPrice decides
 * whether there is another level to sell, and both Buy and Refresh rely on its answer, so the
 * button and the purchase follow the same rule.
 */
#include "game/menus/VX_ModificationUpgrade.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_ModApplier.h"
#include "game/menus/VX_ModHandler.h"

namespace game {
namespace {

// Mods is deduced as const or non-const, so one switch gives LevelOf a read-only reference and Buy
// one it can increment. Speed leaves the switch to reach the final return, which gives every path
// a result.
template <class Mods>
auto& LevelField(Mods& mods, ShopData::Upgrade u) {
    switch (u) {
        case ShopData::Upgrade::Handling:
            return mods.handlingLevel;
        case ShopData::Upgrade::Brake:
            return mods.brakeLevel;
        case ShopData::Upgrade::Speed:
            break;
    }
    return mods.speedLevel;
}

const char* Name(ShopData::Upgrade u) {
    switch (u) {
        case ShopData::Upgrade::Handling:
            return "HANDLING";
        case ShopData::Upgrade::Brake:
            return "BRAKES";
        case ShopData::Upgrade::Speed:
            break;
    }
    return "SPEED";
}

}  // namespace

int VX_ModificationUpgrade::LevelOf(const VX_ModApplier& mods) const {
    return LevelField(mods, upgrade);
}

// Returns false and leaves `out` untouched when the handler, bike, car or data is absent, or when
// the level is already kMaxLevel. At level 2 it prices level 3, scaled by the car's own factor.
bool VX_ModificationUpgrade::NextPrice(ShopPrice& out) const {
    const VX_ModHandler* h = handler.get();
    const GameData* data = GameData::Current();
    const VX_ModApplier* mods = h ? h->ShownMods() : nullptr;
    const Cars* car = h ? h->ShownCar() : nullptr;
    if (!mods || !car || !data) return false;
    const int next = LevelOf(*mods) + 1;
    if (next > VX_ModApplier::kMaxLevel) return false;
    out = data->shop.UpgradePrice(upgrade, next, car->upgradePriceScale);
    return true;
}

void VX_ModificationUpgrade::Buy() {
    VX_ModHandler* h = handler.get();
    ShopPrice cost;
    if (!h || !NextPrice(cost)) return;
    int level = 0;
    const ShopData::Upgrade u = upgrade;
    // The level is raised inside the callback and copied out, so the message names the level just
    // bought, such as "BRAKES LEVEL 3". A refused purchase returns before any message.
    if (!h->Buy(cost, [&](VX_ModApplier& m) { level = ++LevelField(m, u); })) return;
    h->Bought(std::string(Name(u)) + " LEVEL " + std::to_string(level));
}

void VX_ModificationUpgrade::Refresh() {
    const VX_ModHandler* h = handler.get();
    const VX_ModApplier* mods = h ? h->ShownMods() : nullptr;
    if (!mods) return;
    const int level = LevelOf(*mods);
    for (size_t i = 0; i < pips.size(); ++i) {
        // Indices start at 0, so level 2 lights pips 0 and 1.
        if (engine::Image* pip = pips[i].get())
            pip->SetColor(static_cast<int>(i) < level ? litColor : unlitColor);
    }
    ShopPrice next;
    const bool more = NextPrice(next);
    if (engine::Text* p = price.get()) p->SetText(more ? VX_ModHandler::PriceText(next) : "MAX");
    if (engine::Button* b = buy.get()) b->SetInteractable(more);
}

}  // namespace game
