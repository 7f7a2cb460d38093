// Easing: evaluates an Ease curve and maps ease names to curves. Tweens and
// the TweenAnimation component use it; asset loaders use FromName.
#pragma once

#include <optional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

class Easing {
public:
    /// The eased fraction for progress t in [0, 1]: 0 at 0, 1 at 1; Back and
    /// Elastic overshoot in between.
    static float Evaluate(Ease ease, float t);
    static std::string_view Name(Ease ease);
    /// The ease with this name (case-insensitive), or nothing.
    static std::optional<Ease> FromName(std::string_view name);
};

}  // namespace engine
