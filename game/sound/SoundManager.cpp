#include "game/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace game {

void SoundManager::Awake() {
    if (instance && instance.get() != this) {
        engine::World::Destroy(gameObject());
    } else {
        instance = this;
        engine::SceneManager::DontDestroyOnLoad(gameObject());
    }
    if (bgmSource) bgmSource->ignoreListenerVolume = true;
}

void SoundManager::PlayEffect(const engine::AudioClipPtr& clip) {
    engine::AudioSource* source = clickSource.get();
    if (!source || !clip) return;
    source->mute = false;
    source->volume = clickVol;
    source->PlayOneShot(clip);
}

void SoundManager::PanalSwitch() {
    PlayEffect(panalSwich);
}
void SoundManager::CrashSound() {
    PlayEffect(crashSounds);
}
void SoundManager::Check_Point_TriggerSound() {
    PlayEffect(check_Point_triggerSound);
}
void SoundManager::CoinSound() {
    PlayEffect(coinSound);
}

}  // namespace game
