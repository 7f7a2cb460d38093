// DisableHandler: makes an object drop into place from high above each time it
// is shown, then hides it again after its lifetime.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace game {

class DisableHandler : public engine::Behaviour {
public:
    /// Seconds (scaled time) before the object hides.
    float lifeTime = 1.5f;
    /// The local position it drops to.
    engine::Vector3 pos{0.0f};

    void OnEnable() override;

private:
    engine::Sequence HideAfterLifetime();
};

}  // namespace game
