#include "engine/audio/AudioClip.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<int>(samples.size()) / channels),
      data_(std::move(samples)) {}

AudioClipPtr AudioClip::Create(std::string name, int channels, int sampleRate,
                               std::vector<float> samples) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip \"" + name + "\": needs 1 or 2 channels, not " +
                   std::to_string(channels));
        return nullptr;
    }
    if (sampleRate <= 0) {
        Log::Error("AudioClip \"" + name + "\": sample rate must be positive");
        return nullptr;
    }
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("AudioClip \"" + name + "\": sample count is not a whole number of frames");
        return nullptr;
    }
    return AudioClipPtr(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

}  // namespace engine
