// VX_ModHandler: the garage's upgrade shop, in the garage's modification
// panel, always for the bike on the showroom stand. Its pages sell speed,
// handling and brake levels (VX_ModificationUpgrade), paints
// (VX_ModificationColor), wheels (VX_ModificationWheel) and the siren,
// nitrous and turbo; every purchase takes its price off "Currency" (or "Gems"
// where the price says so) and stores what it bought in one transaction,
// never spending more than the balance. The bike on the stand shows each
// purchase at once, and the garage's stat bars glide to the bike's new
// figures. The menu scene's shop area builds it and its pages.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/content/ShopPrice.h"

namespace engine {
class Button;
class GameObject;
class Image;
class PreferenceBatch;
class Text;
}  // namespace engine

namespace game {

struct Cars;
class VX_MainMenuHandler;
class VX_ModApplier;
class VX_ModificationColor;
class VX_ModificationUpgrade;
class VX_ModificationWheel;

class VX_ModHandler : public engine::Behaviour {
public:
    enum class Page { Upgrades = 0, Paint = 1, Wheels = 2, Extras = 3 };
    static constexpr int kPages = 4;

    /// One of the garage's stat bars: the bright bar is the bike's figure now, the dim
    /// one behind it what its upgrades can reach.
    struct StatBar {
        engine::Ref<engine::Image> bar;
        engine::Ref<engine::Image> limit;
        engine::Ref<engine::Text> value;
        float shown = 0.0f;
        float target = 0.0f;
        /// Where the glide to `target` started and how far into it it is (seconds).
        float from = 0.0f;
        float gliding = 0.0f;
    };
    /// One of the extras' rows: what it is and its button.
    struct Extra {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Text> status;
    };

    engine::Ref<VX_MainMenuHandler> menu;
    /// The pages and their tabs (child 0 of a tab is its highlight).
    std::array<engine::Ref<engine::GameObject>, kPages> pages;
    std::array<engine::Ref<engine::GameObject>, kPages> tabs;
    std::vector<engine::Ref<VX_ModificationUpgrade>> upgrades;
    std::vector<engine::Ref<VX_ModificationColor>> colors;
    std::vector<engine::Ref<VX_ModificationWheel>> wheels;
    Extra siren, nitrous, turbo;
    /// The paint or wheel on the bike, named under its page.
    engine::Ref<engine::Text> paintName;
    engine::Ref<engine::Text> wheelName;
    /// What the last purchase did ("SPEED LEVEL 3"), for a moment.
    engine::Ref<engine::Text> message;
    float messageSeconds = 2.0f;
    StatBar speedStat, handlingStat, brakeStat;
    /// The top speed a full speed bar stands for (the fastest any bike can be made).
    float statTopSpeed = 300.0f;
    /// How long a bar takes to glide to a new figure, in seconds of real time.
    float barGlideSeconds = 0.5f;

    /// The bike on the stand and its upgrades (null while none is shown).
    const Cars* ShownCar() const;
    VX_ModApplier* ShownMods() const;

    void ShowPage(int page);
    int page() const { return page_; }
    /// Rewrites every page and the stats for the bike on the stand.
    void Refresh();

    /// Takes `price` off its balance and stores what `write` adds, in one transaction.
    /// Too little money shows the garage's not-enough popup and stores nothing; a store
    /// that fails leaves both as they were. True when it was bought.
    bool Purchase(ShopPrice price, const std::function<void(engine::PreferenceBatch&)>& write);
    /// A purchase for the bike on the stand: `change` makes it on the bike's upgrades,
    /// which are stored with the price (and what `also` adds) and put on the bike; when
    /// it cannot be paid or stored the upgrades are as they were.
    bool Buy(ShopPrice price, const std::function<void(VX_ModApplier&)>& change,
             const std::function<void(engine::PreferenceBatch&)>& also = {});
    /// A paint or a wheel, owned while its key `ownedKey` is stored: an owned one is put
    /// on for nothing, one not owned is bought with its key. Says which of them it
    /// was (`name` and, when bought, " BOUGHT") and returns whether it went on.
    bool PutOnOrBuy(const std::string& ownedKey, ShopPrice price, const std::string& name,
                    const std::function<void(VX_ModApplier&)>& change);
    /// Stores `ownedKey` of a paint or wheel that costs nothing, once `shown` is up.
    static void OwnIfFree(const engine::GameObject& shown, const std::string& ownedKey,
                          ShopPrice price);

    /// Shows what a purchase did and plays its sound.
    void Bought(const std::string& what);

    void BuySiren();
    /// Switches a bought siren on or off.
    void ToggleSiren();
    /// The siren's button: buys it, and once bought switches it.
    void SirenClicked();
    void BuyNitrous();
    void BuyTurbo();

    /// "600 COINS", "25 GEMS".
    static std::string PriceText(ShopPrice price);

    void OnEnable() override;
    void Update() override;

private:
    void RefreshExtras(const VX_ModApplier& mods);
    void RefreshStats(bool jump);
    bool BuyExtra(ShopPrice price, bool VX_ModApplier::*flag, const char* what);

    int page_ = 0;
    int shownIndex_ = -1;
    bool shownOwned_ = false;
    float messageLeft_ = 0.0f;
};

}  // namespace game
