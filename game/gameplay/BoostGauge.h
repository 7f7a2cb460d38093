// BoostGauge: the HUD's nitrous and turbo buttons. A button shows only while
// the player's bike has its boost; the ring around it fills with the boost's
// charge and the button brightens once it is ready to fire. While a boost
// runs the screen takes on its glow. Pressing it is the
// vehicle package's on-screen boost button (a VehicleDriveButton on it). The
// gameplay HUD's boost area makes one over both buttons.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class BoostGauge : public engine::Behaviour {
public:
    struct Dial {
        engine::Ref<engine::GameObject> button;
        engine::Ref<engine::Image> ring;
        engine::Ref<engine::Image> face;
        /// The face's colour when ready.
        engine::Color readyColor = engine::Color::White();
    };
    Dial nitro;
    Dial turbo;
    /// Over the whole screen, shown in the running boost's colour.
    engine::Ref<engine::Image> glow;
    engine::Color nitroGlow = engine::Color::Clear();
    engine::Color turboGlow = engine::Color::Clear();
    /// While charging the face shows at this share of its ready colour.
    float dimmed = 0.45f;

    void Update() override;

private:
    void Show(Dial& dial, bool fitted, float charge, bool ready) const;
};

}  // namespace game
