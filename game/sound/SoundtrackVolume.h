// SoundtrackVolume: keeps a soundtrack's source at its own volume times the
// music volume the player has set (SoundManager::MusicVolume), so the menu's
// and the run's music follow the music sliders while they move. The menu
// controller and the run controller put one on the soundtrack they start.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundtrackVolume : public engine::Component {
public:
    /// The soundtrack's own volume at full music volume.
    float baseVolume = 1.0f;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
