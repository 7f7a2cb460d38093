// HudTextScaler: sizes the HUD's texts by the player's HUD text size (an
// accessibility option of the desktop settings). It sits on the HUD canvas,
// notes every text's size as built when the scene starts, and sets each to
// that size times the option whenever the option changes, so the options can
// change it mid-run. The gameplay scene's HUD area adds it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class HudTextScaler : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    /// The scale in effect (1 until the first frame).
    float applied() const { return applied_; }

private:
    struct Sized {
        engine::Ref<engine::Text> text;
        int size;
    };
    std::vector<Sized> texts_;
    float applied_ = 1.0f;
};

}  // namespace game
