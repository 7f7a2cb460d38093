/*
 * Awake looks up the source and sets its volume at once; Update recalculates from baseVolume each
 * time, so the scaling never accumulates.
 */
#include "game/sound/SoundtrackVolume.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/sound/SoundManager.h"

namespace game {

void SoundtrackVolume::Awake() {
    source_ = gameObject().GetComponent<engine::AudioSource>();
    Update();
}

void SoundtrackVolume::Update() {
    if (engine::AudioSource* source = source_.get())
        source->volume = baseVolume * SoundManager::MusicVolume();
}

}  // namespace game
