/*
 * Turns a click on a shop row into a paid, stored change on the showroom bike and keeps the shop's
 * texts and stat bars in step with it. The menu's carIndex picks the bike, and ShownMods looks its
 * upgrades up anew on each call, so no pointer to them outlives a change of bike. A paint, wheel
 * or extra passes through PutOnOrBuy or BuyExtra into Buy, which edits the upgrades, and then into
 * Purchase, which checks the balance and commits one batch. Bought then shows the message and
 * calls Refresh, which sets new bar targets that Update glides towards.
 */
#include "game/menus/VX_ModHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_ModApplier.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/menus/VX_ModificationColor.h"
#include "game/menus/VX_ModificationUpgrade.h"
#include "game/menus/VX_ModificationWheel.h"
#include "game/sound/SoundManager.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

const ShopData* Shop() {
    const GameData* data = GameData::Current();
    return data ? &data->shop : nullptr;
}

// Leaves a text that already reads right alone, so a refresh touches only what changed. A missing
// text is ignored.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text && text->text() != value) text->SetText(value);
}

}  // namespace

std::string VX_ModHandler::PriceText(ShopPrice price) {
    return std::to_string(price.amount) + (price.gems ? " GEMS" : " COINS");
}

const Cars* VX_ModHandler::ShownCar() const {
    const VX_MainMenuHandler* m = menu.get();
    const GameData* data = GameData::Current();
    return m && data ? data->playerCars.At(m->carIndex) : nullptr;
}

// Null when there is no menu, the index is outside createdCars, that slot is empty or the copy has
// no VX_ModApplier. The negative test must come before the cast, which would turn -1 into a huge
// index.
VX_ModApplier* VX_ModHandler::ShownMods() const {
    const VX_MainMenuHandler* m = menu.get();
    if (!m || m->carIndex < 0 || static_cast<size_t>(m->carIndex) >= m->createdCars.size())
        return nullptr;
    engine::GameObject* copy = m->createdCars[static_cast<size_t>(m->carIndex)].get();
    return copy ? copy->GetComponent<VX_ModApplier>() : nullptr;
}

void VX_ModHandler::ShowPage(int p) {
    // Out-of-range pages go to the nearest one: -1 opens page 0 and 7 opens page 3.
    page_ = std::clamp(p, 0, kPages - 1);
    for (int i = 0; i < kPages; ++i) {
        if (engine::GameObject* page = pages[static_cast<size_t>(i)].get())
            page->SetActive(i == page_);
        if (engine::GameObject* tab = tabs[static_cast<size_t>(i)].get()) {
            if (engine::Transform* mark = tab->transform().GetChild(0))
                mark->gameObject().SetActive(i == page_);
        }
    }
    // Comes after the pages are switched, because OwnIfFree tests activeInHierarchy and would
    // otherwise still see the previous page as the open one.
    Refresh();
}

void VX_ModHandler::OnEnable() {
    // Forgetting the last bike makes the next Update treat the current one as new, so its bars
    // jump to their figures rather than glide from old ones. The page that was open last is kept.
    shownIndex_ = -1;
    ShowPage(page_);
}

bool VX_ModHandler::Purchase(ShopPrice price,
                             const std::function<void(engine::PreferenceBatch&)>& write) {
    VX_MainMenuHandler* m = menu.get();
    const IntPref& balance = price.gems ? PrefKeys::Gems : PrefKeys::Currency;
    // A negative price counts as zero, so a purchase can't add money. A balance equal to the cost
    // is enough: 600 coins buy a 600 coin item.
    const int cost = std::max(0, price.amount);
    if (balance.Get() < cost) {
        if (m && m->insufficientBalacePanal) m->insufficientBalacePanal->SetActive(true);
        return false;
    }
    // The price and what it buys go together: a crash between two writes would take
    // the money and give nothing.
    engine::PreferenceBatch batch;
    // A cost of zero leaves the balance out of the batch, but what `write` adds is still
    // committed.
    if (cost > 0) balance.Credit(batch, -static_cast<int64_t>(cost));
    write(batch);
    if (!engine::Prefs::Commit(batch)) {
        engine::Log::Error("The purchase could not be stored; nothing was spent");
        return false;
    }
    return true;
}

bool VX_ModHandler::PutOnOrBuy(const std::string& ownedKey, ShopPrice price,
                               const std::string& name,
                               const std::function<void(VX_ModApplier&)>& change) {
    // Read once, before the purchase, because the commit stores this key; the price, the write and
    // the message must all follow the same answer.
    const bool owned = engine::Prefs::HasKey(ownedKey);
    if (!Buy(owned ? ShopPrice{} : price, change, [&](engine::PreferenceBatch& b) {
            if (!owned) b.SetInt(ownedKey, 1);
        }))
        return false;
    Bought(owned ? name : name + " BOUGHT");
    return true;
}

void VX_ModHandler::OwnIfFree(const engine::GameObject& shown, const std::string& ownedKey,
                              ShopPrice price) {
    // A free one is the player's as soon as it is shown (its page is open).
    if (price.free() && shown.activeInHierarchy() && !engine::Prefs::HasKey(ownedKey))
        engine::Prefs::SetInt(ownedKey, 1);
}

void VX_ModHandler::Bought(const std::string& what) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->CoinSound();
    SetText(message, what);
    if (message) message->gameObject().SetActive(true);
    messageLeft_ = messageSeconds;
    Refresh();
}

bool VX_ModHandler::Buy(ShopPrice price, const std::function<void(VX_ModApplier&)>& change,
                        const std::function<void(engine::PreferenceBatch&)>& also) {
    VX_ModApplier* mods = ShownMods();
    if (!mods) return false;
    // The change is made before the payment because WriteTo stores the upgrades as they stand.
    // This copy is what brings them back when the balance is too low or the commit fails.
    const VX_ModApplier::Upgrades before = mods->upgrades();
    change(*mods);
    const bool paid = Purchase(price, [&](engine::PreferenceBatch& b) {
        mods->WriteTo(b);
        if (also) also(b);
    });
    if (!paid) {
        mods->SetUpgrades(before);
        return false;
    }
    // Reached only after the commit, so a refused change is never applied to the bike.
    mods->Apply();
    return true;
}

bool VX_ModHandler::BuyExtra(ShopPrice price, bool VX_ModApplier::*flag, const char* what) {
    const VX_ModApplier* mods = ShownMods();
    // An extra already owned stops here, so a second click can't charge for it again.
    if (!mods || mods->*flag) return false;
    // A new siren comes switched on.
    const bool isSiren = flag == &VX_ModApplier::isSirenPurchased;
    if (!Buy(price, [&](VX_ModApplier& m) {
            m.*flag = true;
            if (isSiren) m.isSirenAttached = true;
        }))
        return false;
    Bought(what);
    return true;
}

void VX_ModHandler::BuySiren() {
    if (const ShopData* shop = Shop())
        BuyExtra(shop->siren, &VX_ModApplier::isSirenPurchased, "SIREN FITTED");
}

void VX_ModHandler::BuyNitrous() {
    if (const ShopData* shop = Shop())
        BuyExtra(shop->nitrous, &VX_ModApplier::isNOSPurchased, "NITRO FITTED");
}

void VX_ModHandler::BuyTurbo() {
    if (const ShopData* shop = Shop())
        BuyExtra(shop->turbo, &VX_ModApplier::isTurboPurchased, "TURBO FITTED");
}

void VX_ModHandler::ToggleSiren() {
    VX_ModApplier* mods = ShownMods();
    if (!mods || !mods->isSirenPurchased) return;
    mods->SetSirenAttached(!mods->isSirenAttached);
    if (SoundManager* sound = SoundManager::instance.get()) sound->Click();
    Refresh();
}

void VX_ModHandler::SirenClicked() {
    const VX_ModApplier* mods = ShownMods();
    if (mods && mods->isSirenPurchased) {
        ToggleSiren();
    } else {
        BuySiren();
    }
}

void VX_ModHandler::RefreshExtras(const VX_ModApplier& mods) {
    const ShopData* shop = Shop();
    if (!shop) return;
    struct Row {
        Extra& extra;
        bool owned;
        ShopPrice price;
        const char* ownedText;
        const char* ownedStatus;
    };
    const Row rows[] = {
        {siren, mods.isSirenPurchased, shop->siren, mods.isSirenAttached ? "ON" : "OFF",
         "THE HORN PLAYS IT WHILE ON"},
        {nitrous, mods.isNOSPurchased, shop->nitrous, "FITTED", "BOOST: NITRO BUTTON OR SHIFT"},
        {turbo, mods.isTurboPurchased, shop->turbo, "FITTED", "BOOST: TURBO BUTTON OR E"},
    };
    for (const Row& r : rows) {
        // Both results of this choice become a std::string, so the plain ownedText and the built
        // price can share one call.
        SetText(r.extra.label, r.owned ? r.ownedText : PriceText(r.price));
        SetText(r.extra.status, r.owned ? r.ownedStatus : "");
        // A fitted boost has nothing left to buy; the siren's button switches it.
        if (engine::Button* b = r.extra.button.get())
            b->SetInteractable(!r.owned || &r.extra == &siren);
    }
}

void VX_ModHandler::RefreshStats(bool jump) {
    const VX_ModApplier* mods = ShownMods();
    if (!mods) return;
    // Keeps the divisor at 1 or more, so a zero or negative statTopSpeed can't break the division.
    // With 300, a bike at 240 fills 0.8 of the bar.
    const float top = std::max(1.0f, statTopSpeed);
    struct Row {
        StatBar& stat;
        float now;
        float limit;
        std::string text;
    };
    const Row rows[] = {
        {speedStat, mods->maxSpeed / top, mods->maxUpgradeSpeed / top,
         std::to_string(static_cast<int>(mods->maxSpeed + 0.5f)) + " KM/H"},
        {handlingStat, mods->highwaySteering, mods->maxUpgradeHandling,
         std::to_string(static_cast<int>(mods->highwaySteering * 100.0f + 0.5f))},
        {brakeStat, mods->highwayBraking, mods->maxUpgradeBrake,
         std::to_string(static_cast<int>(mods->highwayBraking * 100.0f + 0.5f))},
    };
    for (const Row& r : rows) {
        const float target = engine::Mathf::Clamp01(r.now);
        // A glide starts from the length now on screen, even in the middle of an earlier one, so
        // the bar doesn't skip. An unchanged target leaves a running glide alone, which lets
        // Refresh be called at any moment.
        if (target != r.stat.target) {
            r.stat.from = r.stat.shown;
            r.stat.gliding = 0.0f;
            r.stat.target = target;
        }
        if (jump) r.stat.shown = r.stat.target;
        if (engine::Image* limit = r.stat.limit.get())
            limit->SetFillAmount(engine::Mathf::Clamp01(r.limit));
        if (engine::Image* bar = r.stat.bar.get()) bar->SetFillAmount(r.stat.shown);
        SetText(r.stat.value, r.text);
    }
}

void VX_ModHandler::Refresh() {
    VX_ModApplier* mods = ShownMods();
    if (!mods) return;
    for (const auto& u : upgrades)
        if (u) u->Refresh();
    for (const auto& c : colors)
        if (c) c->Refresh();
    for (const auto& w : wheels)
        if (w) w->Refresh();
    RefreshExtras(*mods);
    RefreshStats(false);
}

void VX_ModHandler::Update() {
    const VX_MainMenuHandler* m = menu.get();
    if (!m) return;
    // A new bike on the stand (or the one there just bought, which brings up the
    // modification panel): its own figures at once. Nothing here allocates, as it
    // runs every frame.
    const bool owned = m->modCarPanel && m->modCarPanel->activeSelf();
    if (m->carIndex != shownIndex_ || owned != shownOwned_) {
        shownIndex_ = m->carIndex;
        shownOwned_ = owned;
        Refresh();
        // Refresh has only set the targets; this second pass moves the bars onto them at once.
        RefreshStats(true);
    }
    const float dt = engine::Time::unscaledDeltaTime();
    for (StatBar* s : {&speedStat, &handlingStat, &brakeStat}) {
        // The exact comparison works because the last step below assigns the target itself rather
        // than an interpolated value near it.
        if (s->shown == s->target) continue;
        s->gliding += dt;
        // With 0.5 seconds, 0.125 seconds in gives t = 0.25, so a bar going from 0.6 to 0.8 stands
        // at 0.65. A glide time of zero or less finishes in one step.
        const float t = barGlideSeconds > 0.0f ? s->gliding / barGlideSeconds : 1.0f;
        s->shown = t >= 1.0f ? s->target : engine::Mathf::Lerp(s->from, s->target, t);
        if (engine::Image* bar = s->bar.get()) bar->SetFillAmount(s->shown);
    }
    if (messageLeft_ > 0.0f) {
        // Bought sets this again on each purchase, so a later message gets its full time. Once it
        // falls to zero or below, this block is skipped until the next one.
        messageLeft_ -= engine::Time::unscaledDeltaTime();
        if (messageLeft_ <= 0.0f && message) message->gameObject().SetActive(false);
    }
}

}  // namespace game
