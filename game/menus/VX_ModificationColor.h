// VX_ModificationColor: one paint swatch of the upgrade shop. Clicking an owned
// paint puts it on the bike on the stand; clicking one not owned buys it (and
// puts it on). A paint whose price is 0 or less is owned as soon as it is
// shown. Ownership is the bike's "OwnedColor" key followed by the colour's
// text. The shop area makes one per paint; VX_ModHandler refreshes it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class VX_ModHandler;

class VX_ModificationColor : public engine::Component {
public:
    /// The paint's entry in the shop's list.
    int paint = 0;
    engine::Ref<VX_ModHandler> handler;
    engine::Ref<engine::Image> swatch;
    engine::Ref<engine::Text> price;
    /// Shown while the bike wears this paint.
    engine::Ref<engine::GameObject> selected;

    /// The colour this paint stores (the game-wide default for the bike's own paint).
    engine::Color StoredColor() const;
    /// The ownership key of this paint for a bike.
    std::string OwnedKey(const std::string& bikeName) const;
    bool Owned(const std::string& bikeName) const;
    void Choose();
    void Refresh();
};

}  // namespace game
