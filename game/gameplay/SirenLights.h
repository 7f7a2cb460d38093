// SirenLights: the lamps of a bike's siren (the bar over the tail and the pair
// on the fairing the rider sees). While the siren sounds they flash in two
// sets taken in turn — the first, third... lamp, then the second, fourth...:
// red, then blue, as the lamps are built — each lit for the flash time of
// assets/shop.json; while it is silent they glow softly. It sits on the siren
// the upgrade shop puts on a bike; the rider's horn tells it when the siren
// sounds.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class SirenLights : public engine::Behaviour {
public:
    /// Seconds each set of lamps is lit while the siren sounds.
    float flashSeconds = 0.25f;
    /// The share of its full glow each lamp shows while the siren is silent.
    float restGlow = 0.35f;
    /// Set by the horn every frame: the siren is sounding.
    bool sounding = false;

    /// The siren's lamps on `siren`, or null (no siren, or none there).
    static SirenLights* Of(engine::GameObject* siren);
    /// The set lit now while the siren sounds (0: the first, third... lamp in the
    /// order the siren's parts are built; 1: the others); -1 while it is silent.
    int litSet() const;
    /// How many lamps it flashes.
    int lamps() const { return static_cast<int>(lamps_.size()); }

    void Awake() override;
    void Update() override;

private:
    struct Lamp {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color glow;  // the lamp at its full glow
    };
    void Show();

    std::vector<Lamp> lamps_;
    float flashing_ = 0.0f;  // seconds the siren has sounded
    bool wasSounding_ = false;
};

}  // namespace game
