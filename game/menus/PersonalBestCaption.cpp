/*
 * Looks up a best score and writes it as a caption, or clears the text when there is none to show.
 */
#include "game/menus/PersonalBestCaption.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/PersonalBests.h"
#include "game/state/PrefKeys.h"

namespace game {

void PersonalBestCaption::OnEnable() {
    Refresh();
}

void PersonalBestCaption::Refresh() {
    engine::Text* t = text.get();
    if (!t) return;
    const int m = mode >= 0 ? mode : PrefKeys::SelectedModeIndex.Get();
    // A level counts as having a best through Has, whatever its figure, but a mode only with a
    // best above 0.
    const bool has = level > 0 ? PersonalBests::Has(m, level) : PersonalBests::BestOfMode(m) > 0;
    const int best = level > 0 ? PersonalBests::Get(m, level) : PersonalBests::BestOfMode(m);
    if (!has && !showNone) {
        t->SetText("");
        return;
    }
    t->SetText(std::string("PERSONAL BEST") + (twoLines ? "\n" : " ") + std::to_string(best));
}

}  // namespace game
