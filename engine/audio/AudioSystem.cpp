/*
 * Advances registered sources once a frame and tells the mixer what can be heard. LateFrame works
 * out each playing source's distance, Doppler factor and loudness, moves its time on unless it is
 * held, and collects candidates. Publish cuts these to the voice limit, settles who owns which
 * mixer slot and fills the snapshot. A slot is recorded twice, in slotUsed_ and in the mixSlot of
 * the source or one-shot, and both must change together. Sources are not owned: their destructor
 * removes them.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Units are metres for the Doppler shift.
constexpr float kSpeedOfSound = 343.0f;
// A source that closes in or moves away faster than this was placed, not moved:
// no Doppler shift for that frame (pooled traffic jumps ahead of the camera).
constexpr float kMaxDopplerSpeed = 200.0f;
// Room reserved up front, not a limit; the vectors grow past it.
constexpr int kExpectedSources = 256;

float PitchOf(const AudioSource& s) {
    return std::clamp(s.pitch, 0.0f, 3.0f);
}

}  // namespace

AudioSystem::AudioSystem() : ModuleSystem(this) {
    sources_.reserve(kExpectedSources);
    freeSourceIndices_.reserve(kExpectedSources);
    candidates_.reserve(kExpectedSources * 2);
    listeners_.reserve(4);
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system. Clearing their back pointers keeps their destructors from
    // calling into it, and lets Join register them with a later system.
    for (AudioSource* s : sources_) {
        if (!s) continue;
        s->system_ = nullptr;
        s->systemIndex_ = -1;
        s->mixSlot_ = -1;
        for (auto& o : s->oneShots_)
            o.mixSlot = -1;
    }
    for (AudioListener* l : listeners_)
        l->system_ = nullptr;
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = Mathf::Clamp01(volume);
}

AudioListener* AudioSystem::activeListener() const {
    return listeners_.empty() ? nullptr : listeners_.front();
}

void AudioSystem::AddSource(AudioSource& source) {
    if (source.system_) return;
    int index;
    // Holes left by RemoveSource are filled before the vector grows.
    if (!freeSourceIndices_.empty()) {
        index = freeSourceIndices_.back();
        freeSourceIndices_.pop_back();
        sources_[static_cast<size_t>(index)] = &source;
    } else {
        index = static_cast<int>(sources_.size());
        sources_.push_back(&source);
    }
    source.system_ = this;
    source.systemIndex_ = index;
    source.lastDistance_ = -1.0f;
}

void AudioSystem::RemoveSource(AudioSource& source) {
    if (source.system_ != this) return;
    // Frees the slot in both records, so the next Publish can give it to another voice.
    auto release = [this](int& slot) {
        if (slot >= 0) slotUsed_[static_cast<size_t>(slot)] = false;
        slot = -1;
    };
    release(source.mixSlot_);
    for (auto& o : source.oneShots_)
        release(o.mixSlot);
    // The entry is emptied, not erased, because erasing would shift the others and make their
    // systemIndex_ wrong.
    sources_[static_cast<size_t>(source.systemIndex_)] = nullptr;
    freeSourceIndices_.push_back(source.systemIndex_);
    source.system_ = nullptr;
    source.systemIndex_ = -1;
}

void AudioSystem::AddListener(AudioListener& listener) {
    if (listener.system_) return;
    if (!listeners_.empty()) {
        Log::Warning("AudioListener on \"" + listener.name() + "\": \"" +
                     listeners_.front()->name() +
                     "\" already listens; this one is ignored while it does");
    }
    listeners_.push_back(&listener);
    listener.system_ = this;
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    if (listener.system_ != this) return;
    // The order of the rest is kept, so when the heard listener leaves, the one enabled next after
    // it takes over.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
    listener.system_ = nullptr;
}

void AudioSystem::Advance(AudioSource& s, double dt, float doppler) {
    // Seconds of clip, not of real time: a frame of 0.02 s at pitch 1.5 without Doppler moves 0.03
    // s.
    const double step = dt * static_cast<double>(PitchOf(s)) * doppler;
    if (s.playing_) {
        if (s.fresh_) {
            s.fresh_ = false;
        } else {
            s.time_ += step;
            const double length = s.playingClip_->length();
            if (s.time_ >= length) {
                if (s.loop && length > 0.0) {
                    // Keeps the overshoot, so the loop holds its timing: 2.03 s into a 2 s clip
                    // becomes 0.03 s. A clip of length 0 counts as ended instead, since fmod by
                    // zero gives no number.
                    s.time_ = std::fmod(s.time_, length);
                } else {
                    s.playing_ = false;
                    s.time_ = 0.0;
                    s.playingClip_.reset();
                }
            }
        }
    }
    for (auto& o : s.oneShots_) {
        if (!o.clip) continue;
        if (o.fresh) {
            o.fresh = false;
            continue;
        }
        // One-shots share the source's pitch and Doppler but ignore `loop`.
        o.time += step;
        if (o.time >= o.clip->length()) o.clip.reset();
    }
}

void AudioSystem::LateFrame() {
    const double dt = Time::unscaledDeltaTime();
    const AudioListener* listener = activeListener();
    const Vector3 ear = listener ? listener->transform().position() : Vector3(0.0f);
    ++frame_;

    candidates_.clear();
    for (AudioSource* src : sources_) {
        if (!src) continue;
        AudioSource& s = *src;
        // Giving a playing source another clip stops it.
        if (s.playing_ && s.clip != s.playingClip_) {
            s.playing_ = false;
            s.time_ = 0.0;
            s.playingClip_.reset();
        }
        const bool anyOneShot = std::any_of(s.oneShots_.begin(), s.oneShots_.end(),
                                            [](const auto& o) { return o.clip != nullptr; });
        if (!s.playing_ && !anyOneShot) {
            // Forgets the distance, so moves made while silent cause no pitch jump when the source
            // plays again.
            s.lastDistance_ = -1.0f;
            continue;
        }

        const Vector3 offset = s.transform().position() - ear;
        const float distance = glm::length(offset);
        const float blend = Mathf::Clamp01(s.spatialBlend);
        float doppler = 1.0f;
        if (blend > 0.0f && s.dopplerLevel > 0.0f && s.lastDistance_ >= 0.0f && dt > 0.0) {
            // Positive when the source moves away. Going from 10 m to 10.5 m in 0.02 s gives 25
            // m/s, a shift of 343 / 368 = 0.93 at dopplerLevel 1, and at blend 0.5 a factor of
            // about 0.97.
            const float closing = (distance - s.lastDistance_) / static_cast<float>(dt);
            if (std::fabs(closing) < kMaxDopplerSpeed) {
                const float shift = std::clamp(
                    kSpeedOfSound / (kSpeedOfSound + closing * s.dopplerLevel), 0.5f, 2.0f);
                doppler = 1.0f + (shift - 1.0f) * blend;
            }
        }
        // Stored even when no shift was applied, so after a jump the next frame measures from the
        // new place.
        s.lastDistance_ = distance;
        s.doppler_ = doppler;

        // Distance is tracked while held too, so resuming does not count the whole move as one
        // frame's speed.
        const bool held = s.paused_ || (listenerPaused_ && !s.ignoreListenerPause);
        if (!held) Advance(s, dt, doppler);

        // What a voice of this source could contribute, for culling and priority.
        float loudness = s.mute ? 0.0f : Mathf::Clamp01(s.volume);
        if (!s.ignoreListenerVolume) loudness *= listenerVolume_;
        loudness *=
            (1.0f - blend) + blend * Mixer::DistanceGain(distance, s.minDistance, s.maxDistance);
        // Tested only after Advance, so a muted or distant source keeps its time and comes back at
        // the right point in the clip.
        if (loudness <= 0.0f) continue;
        if (s.playing_) candidates_.push_back({&s, -1, loudness});
        for (int k = 0; k < AudioSource::kMaxOneShots; ++k) {
            const auto& o = s.oneShots_[static_cast<size_t>(k)];
            if (o.clip && o.volumeScale > 0.0f)
                candidates_.push_back({&s, k, loudness * o.volumeScale});
        }
    }
    Publish();
}

// Takes the lowest free slot, or returns -1 when all are used. Publish first cuts the candidates
// to kMaxVoices and releases unheard voices, which leaves a slot for each newcomer as long as
// slotUsed_ matches the mixSlot fields.
int AudioSystem::AcquireSlot() {
    for (int i = 0; i < MixSnapshot::kMaxVoices; ++i) {
        if (!slotUsed_[static_cast<size_t>(i)]) {
            slotUsed_[static_cast<size_t>(i)] = true;
            return i;
        }
    }
    return -1;
}

void AudioSystem::Publish() {
    // More voices than the mixer holds: the most important (lowest priority
    // number), then the loudest, are heard.
    if (candidates_.size() > static_cast<size_t>(MixSnapshot::kMaxVoices)) {
        // Only splits the kept from the dropped, without sorting either group, which is enough
        // here. Priority 10 at audibility 0.1 beats priority 128 at 0.9; audibility decides
        // between equal priorities.
        std::nth_element(candidates_.begin(), candidates_.begin() + MixSnapshot::kMaxVoices,
                         candidates_.end(), [](const Candidate& a, const Candidate& b) {
                             if (a.source->priority != b.source->priority)
                                 return a.source->priority < b.source->priority;
                             return a.audibility > b.audibility;
                         });
        candidates_.resize(MixSnapshot::kMaxVoices);
    }
    auto slotOf = [](const Candidate& c) -> int& {
        return c.oneShot < 0 ? c.source->mixSlot_
                             : c.source->oneShots_[static_cast<size_t>(c.oneShot)].mixSlot;
    };
    auto chosenOf = [](const Candidate& c) -> uint64_t& {
        return c.oneShot < 0 ? c.source->chosenFrame_
                             : c.source->oneShots_[static_cast<size_t>(c.oneShot)].chosenFrame;
    };
    // Marking comes before releasing, so a voice that is still heard keeps its slot and with it
    // the mixer's read position and filter memory. Releasing comes before acquiring, so newcomers
    // can use the slots freed this frame.
    for (const Candidate& c : candidates_)
        chosenOf(c) = frame_;
    // Voices not heard this frame give their mixer slot back.
    for (AudioSource* s : sources_) {
        if (!s) continue;
        if (s->mixSlot_ >= 0 && s->chosenFrame_ != frame_) {
            slotUsed_[static_cast<size_t>(s->mixSlot_)] = false;
            s->mixSlot_ = -1;
        }
        for (auto& o : s->oneShots_) {
            if (o.mixSlot >= 0 && o.chosenFrame != frame_) {
                slotUsed_[static_cast<size_t>(o.mixSlot)] = false;
                o.mixSlot = -1;
            }
        }
    }

    MixSnapshot& snap = mixer_.BeginSnapshot();
    const AudioListener* listener = activeListener();
    snap.listenerRight = listener ? listener->transform().right() : Vector3(1.0f, 0.0f, 0.0f);
    snap.listenerVolume = listenerVolume_;
    snap.listenerPaused = listenerPaused_;
    const Vector3 ear = listener ? listener->transform().position() : Vector3(0.0f);
    for (const Candidate& c : candidates_) {
        int& slot = slotOf(c);
        // `slot` is a reference, so the number taken is stored in the source or one-shot for the
        // following frames.
        if (slot < 0) slot = AcquireSlot();
        if (slot < 0) continue;
        AudioSource& s = *c.source;
        // Starts with both cutoffs at 0, so a missing or disabled filter component leaves that
        // filter off.
        MixVoice v;
        if (c.oneShot < 0) {
            v.clip = s.playingClip_;
            v.serial = s.serial_;
            // The mixer uses this only when the serial is new or the slot was inactive; otherwise
            // its own position runs on, undisturbed by small differences between frame time and
            // device time.
            v.time = static_cast<float>(s.time_);
            v.volume = s.volume;
            v.loop = s.loop;
        } else {
            const auto& o = s.oneShots_[static_cast<size_t>(c.oneShot)];
            v.clip = o.clip;
            v.serial = o.serial;
            v.time = static_cast<float>(o.time);
            v.volume = s.volume * o.volumeScale;
        }
        v.slot = slot;
        v.rate = PitchOf(s) * s.doppler_;
        v.spatialBlend = s.spatialBlend;
        v.minDistance = s.minDistance;
        v.maxDistance = s.maxDistance;
        v.offset = s.transform().position() - ear;
        // Paused voices are still sent. Leaving them out would free the slot, while this way the
        // mixer ramps them to silence and holds their position.
        v.paused = s.paused_;
        v.ignoreListenerPause = s.ignoreListenerPause;
        v.ignoreListenerVolume = s.ignoreListenerVolume;
        if (const auto* low = s.GetComponent<AudioLowPassFilter>();
            low && low->isActiveAndEnabled()) {
            v.lowPassCutoff = low->cutoffFrequency;
            v.lowPassQ = low->lowpassResonanceQ;
        }
        if (const auto* high = s.GetComponent<AudioHighPassFilter>();
            high && high->isActiveAndEnabled()) {
            v.highPassCutoff = high->cutoffFrequency;
            v.highPassQ = high->highpassResonanceQ;
        }
        snap.Add(v);
    }
    // Read before Publish, after which the buffer behind `snap` may belong to the audio thread.
    lastVoiceCount_ = snap.voiceCount;
    mixer_.Publish();
}

}  // namespace engine
