/*
 * Keeps one paint entry of the shop in step with the bike on the stand. PaintAt turns the index
 * into shop data, StoredColor turns that into the colour a bike saves, and OwnedKey builds the
 * preference key from it. Choose hands the key, the price and a change to VX_ModHandler; Refresh
 * redraws from the shown bike's mods. Both do nothing without a valid paint and a shown bike.
 */
#include "game/menus/VX_ModificationColor.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_ModApplier.h"
#include "game/menus/VX_ModHandler.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

const ShopData::Paint* PaintAt(int i) {
    const GameData* data = GameData::Current();
    if (!data || i < 0 || i >= static_cast<int>(data->shop.paints.size())) return nullptr;
    return &data->shop.paints[static_cast<size_t>(i)];
}

}  // namespace

// White is the answer when the index matches no paint; a stock paint takes the shared default from
// the settings.
engine::Color VX_ModificationColor::StoredColor() const {
    const ShopData::Paint* p = PaintAt(paint);
    const GameData* data = GameData::Current();
    if (!p) return engine::Color::White();
    return p->stock && data ? data->settings.defaultBodyColor : p->color;
}

// The key holds the colour, not the list index, so reordering the paints keeps ownership, while
// changing a paint's colour leads to a different key.
std::string VX_ModificationColor::OwnedKey(const std::string& bikeName) const {
    return PrefKeys::OwnedColor.For(bikeName) + VX_ModApplier::ColorText(StoredColor());
}

bool VX_ModificationColor::Owned(const std::string& bikeName) const {
    return engine::Prefs::HasKey(OwnedKey(bikeName));
}

void VX_ModificationColor::Choose() {
    VX_ModHandler* h = handler.get();
    const ShopData::Paint* p = PaintAt(paint);
    const VX_ModApplier* mods = h ? h->ShownMods() : nullptr;
    if (!p || !mods) return;
    const engine::Color colour = StoredColor();
    // Wearing the colour is not enough to stop here: a bike can have it without the ownership key,
    // and then the click still goes on to PutOnOrBuy.
    if (mods->bodyColor == colour && Owned(mods->bikeName())) return;
    h->PutOnOrBuy(OwnedKey(mods->bikeName()), p->price, p->name,
                  [&](VX_ModApplier& m) { m.bodyColor = colour; });
}

void VX_ModificationColor::Refresh() {
    const VX_ModHandler* h = handler.get();
    const ShopData::Paint* p = PaintAt(paint);
    const VX_ModApplier* mods = h ? h->ShownMods() : nullptr;
    if (!p || !mods) return;
    // Must come before Owned is read below, so that a free paint shows no price on its first
    // refresh.
    VX_ModHandler::OwnIfFree(gameObject(), OwnedKey(mods->bikeName()), p->price);
    // The stock swatch shows this bike's own body colour, although the colour saved for it is the
    // shared default.
    if (engine::Image* s = swatch.get()) s->SetColor(p->stock ? mods->stockBodyColor : p->color);
    const bool on = mods->bodyColor == StoredColor();
    if (engine::GameObject* mark = selected.get()) mark->SetActive(on);
    if (engine::Text* t = price.get())
        t->SetText(Owned(mods->bikeName()) ? "" : VX_ModHandler::PriceText(p->price));
    if (on && h->paintName) h->paintName->SetText(p->name);
}

}  // namespace game
