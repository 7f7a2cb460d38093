// VX_ModificationUpgrade: one row of the upgrade shop's first page — the
// speed, handling or brake level of the bike on the stand, shown as five pips,
// and the button that buys the next level at its price (MAX at level 5). The
// shop area makes one per upgrade; VX_ModHandler refreshes it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/ShopData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class VX_ModHandler;
class VX_ModApplier;

class VX_ModificationUpgrade : public engine::Component {
public:
    ShopData::Upgrade upgrade = ShopData::Upgrade::Speed;
    engine::Ref<VX_ModHandler> handler;
    /// Pip i is lit from level i + 1.
    std::vector<engine::Ref<engine::Image>> pips;
    engine::Ref<engine::Button> buy;
    engine::Ref<engine::Text> price;
    engine::Color litColor = engine::Color::White();
    engine::Color unlitColor = engine::Color::Black();

    /// The level of this upgrade on `mods`.
    int LevelOf(const VX_ModApplier& mods) const;
    /// The price of the next level, or nothing at level 5.
    bool NextPrice(ShopPrice& out) const;
    /// Buys the next level for the bike on the stand.
    void Buy();
    void Refresh();
};

}  // namespace game
