#include "game/gameplay/SirenLights.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

SirenLights* SirenLights::Of(engine::GameObject* siren) {
    return siren ? siren->GetComponent<SirenLights>() : nullptr;
}

void SirenLights::Awake() {
    // The lamps are the siren's glowing parts; the rest of the bar stays as it is.
    std::vector<engine::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    lamps_.clear();
    for (engine::MeshRenderer* r : renderers) {
        if (!r->sharedMaterial) continue;
        const engine::Color e = r->sharedMaterial->emission;
        if (e.r + e.g + e.b <= 0.0f) continue;
        lamps_.push_back({*r, e});
    }
    Show();
}

int SirenLights::litSet() const {
    if (!sounding || lamps_.empty() || flashSeconds <= 0.0f) return -1;
    return static_cast<int>(std::floor(flashing_ / flashSeconds)) % 2;
}

void SirenLights::Update() {
    // Each time the siren starts, the first set is lit first.
    if (sounding && !wasSounding_) flashing_ = 0.0f;
    if (sounding) flashing_ += engine::Time::deltaTime();
    // Kept within one round of both sets so the count never loses its precision.
    const float round = 2.0f * flashSeconds;
    if (round > 0.0f && flashing_ >= round) flashing_ = std::fmod(flashing_, round);
    wasSounding_ = sounding;
    Show();
}

void SirenLights::Show() {
    const int lit = litSet();
    for (size_t i = 0; i < lamps_.size(); ++i) {
        engine::MeshRenderer* r = lamps_[i].renderer.get();
        if (!r) continue;
        const engine::Color full = lamps_[i].glow;
        const float share = lit < 0 ? restGlow : (static_cast<int>(i % 2) == lit ? 1.0f : 0.0f);
        r->material().emission = {full.r * share, full.g * share, full.b * share, 1.0f};
    }
}

}  // namespace game
