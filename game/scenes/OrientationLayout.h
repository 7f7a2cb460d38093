// OrientationLayout: moves the widgets whose layout names a portrait place
// there while the window is taller than wide, and back when it is wider again,
// so the bottom row of controls and the speed readouts do not cover each other
// on a narrow screen. UiBuilder adds one to a root canvas for the first such
// widget it places; nothing else uses it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class RectTransform;
}

namespace game {

class OrientationLayout : public engine::Component {
public:
    /// Takes `rect` to `portrait` in a portrait window, to `landscape` otherwise.
    void Add(engine::RectTransform& rect, engine::Vector2 landscape, engine::Vector2 portrait);

    void Start() override;
    void Update() override;

private:
    struct Place {
        engine::Ref<engine::RectTransform> rect;
        engine::Vector2 landscape;
        engine::Vector2 portrait;
    };
    void Apply(bool portrait);

    std::vector<Place> places_;
    int applied_ = -1;  // -1 none yet, 0 landscape, 1 portrait
};

}  // namespace game
