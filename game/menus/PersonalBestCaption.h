// PersonalBestCaption: a "PERSONAL BEST n" text of the main menu — under a
// level button (the best of the chosen mode on that level, shown once there is
// one) or on a mode's card (the mode's best over its levels). It reads the
// bests each time its panel opens. The menu's personal-best area puts one on
// every level button and mode card.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class PersonalBestCaption : public engine::Behaviour {
public:
    /// The mode shown; -1 follows the mode the player chose.
    int mode = -1;
    /// The level; 0 shows the mode's best over every level.
    int level = 0;
    /// Shown even before any run has set a best (as 0).
    bool showNone = false;
    /// The figure on a line of its own, for a narrow place.
    bool twoLines = false;
    engine::Ref<engine::Text> text;

    void Refresh();
    void OnEnable() override;
};

}  // namespace game
