// VolumeHandler: the gameplay scene's sound-volume slider. Its value is the
// volume every sound but the music follows: it is stored and handed to the run
// controller, whose pause menu restores the listener from it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace game {

class VolumeHandler : public engine::Behaviour {
public:
    static inline engine::Ref<VolumeHandler> instance;

    engine::Ref<engine::Slider> volumeSlider;

    void ChangeVolume();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
