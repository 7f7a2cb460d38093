// FpsOverlay: the frame-time overlay over every scene — a canvas drawn above
// all others and kept across scene loads, holding a dark panel with the
// FPSDebug texts. Its keys (keys.json "fpsOverlay", F3) show and hide the
// panel; --fps-overlay starts with it shown. GameHost makes it at the start of
// the launch.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
}

namespace game {

class GameData;

class FpsOverlay : public engine::Behaviour {
public:
    /// Drawn above every other canvas.
    static constexpr int kSortingOrder = 1000;

    /// Makes the overlay's canvas from the layout of `data`, the panel shown when `visible`.
    static FpsOverlay& Create(const GameData& data, bool visible);

    void Update() override;

    std::vector<engine::KeyCode> toggleKeys;
    /// The panel with the FPSDebug texts, shown or hidden.
    engine::Ref<engine::GameObject> panel;
};

}  // namespace game
