/*
 * Makes clips of 16-bit samples in one step or two. Create checks, constructs and fills in a
 * single call, while CreateUnfilled fixes only the length and leaves the samples to a later Fill,
 * which may run on another thread. Both check their format through Valid, and Fill alone writes
 * data_.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int frames)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames) {}

bool AudioClip::Valid(const std::string& name, int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip \"" + name + "\": needs 1 or 2 channels, not " +
                   std::to_string(channels));
        return false;
    }
    if (sampleRate <= 0) {
        Log::Error("AudioClip \"" + name + "\": sample rate must be positive");
        return false;
    }
    return true;
}

AudioClipPtr AudioClip::Create(std::string name, int channels, int sampleRate,
                               const std::vector<float>& samples) {
    // Checked first, since a channel count of 0 would divide by zero below.
    if (!Valid(name, channels, sampleRate)) return nullptr;
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("AudioClip \"" + name + "\": sample count is not a whole number of frames");
        return nullptr;
    }
    // For example, 88200 stereo samples make 44100 frames.
    const int frames = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, frames));
    clip->Fill(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateUnfilled(std::string name, int channels, int sampleRate,
                                                     int frames) {
    if (!Valid(name, channels, sampleRate)) return nullptr;
    if (frames < 0) {
        Log::Error("AudioClip \"" + name + "\": a clip cannot have fewer than 0 frames");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, sampleRate, frames));
}

bool AudioClip::Fill(const std::vector<float>& samples) {
    if (samples.size() != static_cast<size_t>(frames_) * static_cast<size_t>(channels_)) {
        return false;
    }
    // The exchange lets one caller through, and filling_ is never reset. The count is checked
    // before it, so a wrong count does not use up the clip's one fill.
    if (filling_.exchange(true)) return false;
    // Written before ready_ is set, so a reader that sees ready() sees all of it.
    data_.resize(samples.size());
    std::transform(samples.begin(), samples.end(), data_.begin(), [](float x) {
        // Clamped before scaling so the result fits int16_t: 1.5 becomes 32767, -1 becomes -32767
        // and 0.5 becomes 16384.
        return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * kFullScale));
    });
    // Pairs with the acquire load in ready().
    ready_.store(true, std::memory_order_release);
    return true;
}

}  // namespace engine
