/*
 * Keeps one manager reachable through instance and plays everything through three sources: one for
 * music, one shared by the short effects and one for the win jingle. Each play method un-mutes its
 * source and sets its volume again, because PauseBgm and StopSounds leave sources muted. A source
 * that is not assigned makes its methods do nothing.
 */
#include "game/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/state/PrefKeys.h"

namespace game {

void SoundManager::Awake() {
    // A later copy destroys its own object and leaves instance on the first; the same manager
    // waking again passes this test.
    if (instance && instance.get() != this) {
        engine::World::Destroy(gameObject());
    } else {
        instance = this;
        engine::SceneManager::DontDestroyOnLoad(gameObject());
    }
    if (bgmSource) bgmSource->ignoreListenerVolume = true;
}

void SoundManager::OnDestroy() {
    // A copy being destroyed must not clear the reference to the manager that survives.
    if (instance.get() == this) instance.reset();
}

// The volume is taken from clickVol at every play, so a changed setting applies from the next
// effect on.
void SoundManager::PlayEffect(const engine::AudioClipPtr& clip) {
    engine::AudioSource* source = clickSource.get();
    if (!source || !clip) return;
    source->mute = false;
    source->volume = clickVol;
    source->PlayOneShot(clip);
}

void SoundManager::Click() {
    PlayEffect(click);
}
void SoundManager::PanalSwitch() {
    PlayEffect(panalSwich);
}
void SoundManager::BikeChangeSwip() {
    PlayEffect(bikeChangeSwip);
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
void SoundManager::CoinsParticalSound() {
    PlayEffect(coinParticalSound);
}

// Being static, it also answers while no manager exists, from the stored preference.
float SoundManager::MusicVolume() {
    const SoundManager* sound = instance.get();
    const engine::AudioSource* music = sound ? sound->bgmSource.get() : nullptr;
    if (music && !music->mute) return music->volume;
    return PrefKeys::musicVolume.Get();
}

void SoundManager::PlayBgm() {
    engine::AudioSource* source = bgmSource.get();
    if (!source) return;
    source->mute = false;
    source->volume = bgmVol;
    source->Play();
}

void SoundManager::PauseBgm() {
    engine::AudioSource* source = bgmSource.get();
    if (!source) return;
    // The mute matters besides the stop: it makes MusicVolume fall back to the stored value.
    source->mute = true;
    source->Stop();
}

void SoundManager::PlayWinSound() {
    engine::AudioSource* source = otherSource.get();
    if (!source) return;
    source->mute = false;
    source->loop = true;
    source->volume = 0.5f;
    source->clip = winClip;
    source->Play();
}

void SoundManager::StopSounds() {
    // Emptied first, so ResumeSounds acts on this call's sources and not on older ones.
    muteSources.clear();
    for (engine::AudioSource* source :
         engine::World::FindObjectsOfType<engine::AudioSource>(true)) {
        muteSources.emplace_back(source);
        source->mute = true;
    }
}

void SoundManager::ResumeSounds() {
    for (const auto& held : muteSources) {
        if (engine::AudioSource* source = held.get()) source->mute = false;
    }
}

}  // namespace game
