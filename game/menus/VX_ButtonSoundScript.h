// VX_ButtonSoundScript: makes its button click audibly. Each click plays the
// game's click clip from a fresh one-shot source on the main camera, heard
// whatever the listener's pause and volume; without a main camera it is silent.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerClickHandler.h"

namespace engine {
class AudioSource;
}

namespace game {

class VX_ButtonSoundScript : public engine::Behaviour, public engine::PointerClickHandler {
public:
    /// The source made for the last click.
    engine::Ref<engine::AudioSource> clickSound;

    void OnPointerClick(const engine::PointerEventData& data) override;
};

}  // namespace game
