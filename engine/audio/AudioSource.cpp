/*
 * Keeps the playback state of one source in plain fields, which the audio system advances and
 * reads in its late frame. Play, PlayOneShot and SetTime each take a new serial, the sign by which
 * the mixer knows to move its read position. Enabling registers the source; disabling stops and
 * removes it. Starting a sound registers again, in case the system appeared later.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() {
    if (system_) system_->RemoveSource(*this);
}

void AudioSource::Join() {
    if (AudioSystem* system = AudioSystem::Current(); system && !system_) system->AddSource(*this);
}

void AudioSource::OnEnable() {
    Join();
    // A Play() noted before waking counts even with playOnAwake off. Both reasons together start
    // the clip once.
    const bool play = pendingPlay_ || (playOnAwake && clip);
    pendingPlay_ = false;
    if (play) Play();
}

void AudioSource::OnDisable() {
    Stop();
    pendingPlay_ = false;
    if (system_) system_->RemoveSource(*this);
}

namespace {
// A scene or prefab builder has made the object and its components but not woken them yet.
bool WaitingToWake(const AudioSource& s) {
    return !s.isActiveAndEnabled() && s.enabled() && s.gameObject().activeInHierarchy();
}
}  // namespace

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        if (WaitingToWake(*this)) {
            pendingPlay_ = true;
            return;
        }
        Log::Warning("AudioSource on \"" + name() + "\": cannot play while disabled");
        return;
    }
    if (!clip) return;
    Join();
    playing_ = true;
    paused_ = false;
    // The next Advance skips its step, so the first snapshot carries time 0 and the clip's opening
    // is not lost.
    fresh_ = true;
    time_ = 0.0;
    playingClip_ = clip;
    serial_ = system_ ? system_->NextSerial() : serial_ + 1;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + name() + "\": cannot play a one-shot while disabled");
        return;
    }
    if (!oneShot) return;
    Join();
    // A free entry, else the one-shot that started first makes way.
    OneShot* target = &oneShots_[0];
    // Serials grow with each start, so the smallest marks the oldest. With all four entries busy
    // at 9, 4, 7 and 12, the one holding 4 is replaced.
    for (OneShot& o : oneShots_) {
        if (!o.clip) {
            target = &o;
            break;
        }
        if (o.serial < target->serial) target = &o;
    }
    target->clip = std::move(oneShot);
    target->time = 0.0;
    target->volumeScale = volumeScale;
    target->fresh = true;
    target->serial = system_ ? system_->NextSerial() : target->serial + 1;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    fresh_ = false;
    time_ = 0.0;
    playingClip_.reset();
    for (OneShot& o : oneShots_)
        o.clip.reset();
}

void AudioSource::Pause() {
    // PlayOneShot does not clear paused_, so pausing an idle source must not set it, or the next
    // one-shot would be held.
    if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (playing_) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& o) { return o.clip != nullptr; });
}

void AudioSource::SetTime(float seconds) {
    // While playing, the limit comes from the clip being heard, as `clip` may have been reassigned
    // since.
    const AudioClipPtr& c = playing_ ? playingClip_ : clip;
    const float length = c ? c->length() : 0.0f;
    time_ = std::clamp(seconds > 0.0f ? seconds : 0.0f, 0.0f, length);
    fresh_ = true;
    serial_ = system_ ? system_->NextSerial() : serial_ + 1;
}

}  // namespace engine
