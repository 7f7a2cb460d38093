/*
 * Start pairs each text under this object, inactive ones included, with its built font size;
 * Update polls the settings every frame but touches the texts only when the scale differs from the
 * last one applied.
 */
#include "game/scenes/HudTextScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/DesktopSettings.h"

namespace game {

void HudTextScaler::Start() {
    std::vector<engine::Text*> texts;
    gameObject().GetComponentsInChildren<engine::Text>(texts, /*includeInactive=*/true);
    texts_.reserve(texts.size());
    for (engine::Text* t : texts)
        texts_.push_back({*t, t->fontSize()});
}

void HudTextScaler::Update() {
    const DesktopSettings* settings = DesktopSettings::Current();
    const float scale = settings ? settings->hudTextScale : 1.0f;
    if (scale == applied_) return;
    applied_ = scale;
    // Scaling starts from the noted size, so repeated changes do not compound: 30 at 1.25 gives
    // 37.5, rounded to 38, and a return to 1 gives 30 again.
    for (const Sized& s : texts_) {
        if (engine::Text* t = s.text.get())
            t->SetFontSize(static_cast<int>(std::lround(static_cast<float>(s.size) * scale)));
    }
}

}  // namespace game
