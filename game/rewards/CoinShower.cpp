/*
 * Animates child images as a burst that rises and fades. OnEnable gathers the coins and restarts
 * the age, and Place works out position and alpha from that age alone, so replaying needs no other
 * reset.
 */
#include "game/rewards/CoinShower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace game {

void CoinShower::OnEnable() {
    // Children are gathered only while the list is empty, so images added after a successful
    // gathering are not picked up.
    if (coins_.empty()) {
        const auto& children = transform().children();
        const float n = static_cast<float>(std::max<size_t>(children.size(), 1));
        for (size_t i = 0; i < children.size(); ++i) {
            auto* image = children[i]->gameObject().GetComponent<engine::Image>();
            if (!image) continue;
            // Evenly round the circle, every other coin faster, so the burst looks loose.
            const float a = (static_cast<float>(i) + 0.5f) / n * 2.0f * engine::Mathf::PI;
            // With 8 children, the first flies at 22.5 degrees and 420 units per second, the
            // second at 67.5 degrees and 273.
            const float speed = burstSpeed * (i % 2 == 0 ? 1.0f : 0.65f);
            coins_.push_back({image, {std::cos(a) * speed, std::sin(a) * speed}});
        }
    }
    age_ = 0.0f;
    Place();
}

void CoinShower::Update() {
    age_ += engine::Time::deltaTime();
    Place();
}

void CoinShower::Place() {
    // Capping the age stops the coins at the end of the fade, at alpha 0. lifetime must be above
    // 0, as it is a divisor below. By default, at 2 s the rise term has added 0.5 * 260 * 4 = 520
    // units.
    const float t = std::min(age_, lifetime);
    const float alpha = 1.0f - t / lifetime;
    for (const Coin& c : coins_) {
        engine::Image* image = c.image.get();
        if (!image) continue;
        const engine::Vector2 p = c.velocity * t + engine::Vector2(0.0f, 0.5f * rise * t * t);
        image->transform().SetLocalPosition({p.x, p.y, 0.0f});
        image->SetAlpha(alpha);
    }
}

}  // namespace game
