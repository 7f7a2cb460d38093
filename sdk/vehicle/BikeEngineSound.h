// BikeEngineSound: the sound of the player's bike, next to its BikeController:
// a looping engine whose pitch and loudness follow the revs (climbing through
// each gear and dropping back at a change, with a short breath as the clutch
// goes), wind that rises with speed, the tyres hissing under the brakes, and
// the roar of the nitrous and the whistle of the turbo while they run.
// The game hands it the clips; the tuning file's "sound" block sets the rest.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace sdk {

class BikeController;

class BikeEngineSound final : public engine::Behaviour {
public:
    engine::AudioClipPtr engineClip;
    engine::AudioClipPtr windClip;
    engine::AudioClipPtr tyreClip;
    engine::AudioClipPtr nitroClip;
    engine::AudioClipPtr turboClip;

    /// 0 at idle to 1 at the top of a gear; eased towards what speed and throttle ask.
    float revs() const { return revs_; }
    /// The gear the speed puts the bike in, 0 the first.
    int gear() const { return gear_; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> Loop(const char* name, const engine::AudioClipPtr& clip);

    engine::Ref<BikeController> bike_;
    engine::Ref<engine::AudioSource> engine_, wind_, tyre_, nitro_, turbo_;
    float revs_ = 0.0f;
    float shiftDip_ = 0.0f;  // seconds left of the breath at a gear change
    int gear_ = 0;
};

}  // namespace sdk
