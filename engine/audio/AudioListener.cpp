/*
 * Passes the static volume and pause on to the current AudioSystem and registers listeners with it
 * while they are enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
    const AudioSystem* system = AudioSystem::Current();
    return system ? system->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    // Without a system the value is dropped, and volume() goes on returning 1.
    if (AudioSystem* system = AudioSystem::Current()) system->SetListenerVolume(volume);
}

bool AudioListener::paused() {
    const AudioSystem* system = AudioSystem::Current();
    return system && system->listenerPaused();
}

void AudioListener::SetPaused(bool paused) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetListenerPaused(paused);
}

AudioListener::~AudioListener() {
    // Goes by system_ and not Current(), so it does not matter if another system is current by
    // now.
    if (system_) system_->RemoveListener(*this);
}

bool AudioListener::isActiveListener() const {
    return system_ && system_->activeListener() == this;
}

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) system->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (system_) system_->RemoveListener(*this);
}

}  // namespace engine
