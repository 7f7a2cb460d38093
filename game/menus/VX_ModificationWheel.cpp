/*
 * Keeps one wheel entry of the shop in step with the bike on the stand. Fitted works out which
 * wheel the bike has, and both Choose and Refresh compare it with this entry's index. Choose
 * passes the ownership key, the price and the change to VX_ModHandler, while Refresh updates the
 * mark, the label and the shared wheel name.
 */
#include "game/menus/VX_ModificationWheel.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_ModApplier.h"
#include "game/menus/VX_ModHandler.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

const VX_Wheels::Wheel* WheelAt(int i) {
    const GameData* data = GameData::Current();
    return data ? data->shop.wheels.At(i) : nullptr;
}

// The wheel the bike has: the chosen one, else the stock wheel its template has.
int Fitted(const VX_ModApplier& mods) {
    const GameData* data = GameData::Current();
    // kNoWheel means that no wheel was chosen, so it must not be compared with list indices
    // directly.
    if (mods.wheelIndex != VX_ModApplier::kNoWheel) return mods.wheelIndex;
    return data ? data->shop.stockWheel : 0;
}

}  // namespace

// The key ends in the list index, so reordering the wheels would move saved ownership to other
// wheels.
std::string VX_ModificationWheel::OwnedKey(const std::string& bikeName) const {
    return PrefKeys::OwnedWheel.For(bikeName) + std::to_string(wheel);
}

bool VX_ModificationWheel::Owned(const std::string& bikeName) const {
    return engine::Prefs::HasKey(OwnedKey(bikeName));
}

void VX_ModificationWheel::Choose() {
    VX_ModHandler* h = handler.get();
    const VX_Wheels::Wheel* w = WheelAt(wheel);
    const VX_ModApplier* mods = h ? h->ShownMods() : nullptr;
    // A fitted wheel stops the click even if its ownership key is absent, as can be the case for
    // the stock wheel.
    if (!w || !mods || Fitted(*mods) == wheel) return;
    const int index = wheel;
    h->PutOnOrBuy(OwnedKey(mods->bikeName()), w->price, w->name + " WHEELS",
                  [&](VX_ModApplier& m) { m.wheelIndex = index; });
}

void VX_ModificationWheel::Refresh() {
    const VX_ModHandler* h = handler.get();
    const VX_Wheels::Wheel* w = WheelAt(wheel);
    const VX_ModApplier* mods = h ? h->ShownMods() : nullptr;
    if (!w || !mods) return;
    // Comes before the label is set, so a free wheel reads as owned from its first refresh.
    VX_ModHandler::OwnIfFree(gameObject(), OwnedKey(mods->bikeName()), w->price);
    const bool on = Fitted(*mods) == wheel;
    if (engine::GameObject* mark = selected.get()) mark->SetActive(on);
    if (engine::Text* t = price.get())
        t->SetText(Owned(mods->bikeName()) ? (on ? "FITTED" : "OWNED")
                                           : VX_ModHandler::PriceText(w->price));
    if (on && h->wheelName) h->wheelName->SetText(w->name);
}

}  // namespace game
