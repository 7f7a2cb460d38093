// AudioClip: one sound as PCM float samples (mono or interleaved stereo) at
// its own sample rate. Clips are immutable once made and shared: the clip
// library, the sources playing them and the mixer's snapshots each hold an
// AudioClipPtr, so a clip stays alive while anything can still read it.
// The game synthesises its clips at start-up (game/sound) and registers them
// in the AudioClipLibrary.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    /// A clip of `samples` (interleaved when stereo). Logs an error and returns null
    /// when the channel count is not 1 or 2, the rate is not positive or the sample
    /// count is not a whole number of frames.
    static AudioClipPtr Create(std::string name, int channels, int sampleRate,
                               std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    /// Number of frames (samples per channel).
    int samples() const { return frames_; }
    /// Seconds, at pitch 1.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    /// Interleaved samples, channels() per frame.
    const float* data() const { return data_.data(); }

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    std::string name_;
    int channels_;
    int sampleRate_;
    int frames_;
    std::vector<float> data_;
};

}  // namespace engine
