// VX_ModificationWheel: one wheel of the upgrade shop's wheel page. Clicking an
// owned wheel fits it to the bike on the stand; clicking one not owned buys it
// (and fits it). A wheel whose price is 0 or less is owned as soon as it is
// shown. Ownership is the bike's "OwnedWheel" key followed by the wheel's index.
// The shop area makes one per wheel of the list; VX_ModHandler refreshes it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class VX_ModHandler;

class VX_ModificationWheel : public engine::Component {
public:
    /// Index into the wheel list.
    int wheel = 0;
    engine::Ref<VX_ModHandler> handler;
    engine::Ref<engine::Text> price;
    /// Shown while the bike has this wheel.
    engine::Ref<engine::GameObject> selected;

    std::string OwnedKey(const std::string& bikeName) const;
    bool Owned(const std::string& bikeName) const;
    void Choose();
    void Refresh();
};

}  // namespace game
