// AudioClip: one sound as 16-bit PCM samples (mono or interleaved stereo) at
// its own sample rate. Clips are shared: the clip library, the sources playing
// them and the mixer's snapshots each hold an AudioClipPtr, so a clip stays
// alive while anything can still read it.
//
// The game synthesises its clips (game/sound) and registers them in the
// AudioClipLibrary. A clip may be registered before its samples exist, with
// its length only (CreateUnfilled): the game is playable while the samples are
// made on another thread, and the mixer plays such a clip as silence until
// Fill has given it its samples, once; after that it never changes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    /// A clip of `samples` (interleaved when stereo, -1..1; louder is clipped). Logs an
    /// error and returns null when the channel count is not 1 or 2, the rate is not
    /// positive or the sample count is not a whole number of frames.
    static AudioClipPtr Create(std::string name, int channels, int sampleRate,
                               const std::vector<float>& samples);
    /// A clip of `frames` frames whose samples come later, through Fill. Null (with an
    /// error logged) as for Create, or when `frames` is negative.
    static std::shared_ptr<AudioClip> CreateUnfilled(std::string name, int channels, int sampleRate,
                                                     int frames);

    /// Gives an unfilled clip its samples (samples() × channels() of them); any thread,
    /// once. False (and nothing changes) when it is filled already or the count differs.
    bool Fill(const std::vector<float>& samples);
    /// The samples are there (a clip made by Create always has them).
    bool ready() const { return ready_.load(std::memory_order_acquire); }

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    /// Number of frames (samples per channel).
    int samples() const { return frames_; }
    /// Seconds, at pitch 1.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    /// Interleaved samples, channels() per frame, full scale ±kFullScale; only once ready().
    const int16_t* data() const { return data_.data(); }
    /// Sample `index` of data() as -1..1.
    float sample(int index) const {
        return static_cast<float>(data_[static_cast<size_t>(index)]) * kToFloat;
    }

    static constexpr float kFullScale = 32767.0f;
    static constexpr float kToFloat = 1.0f / kFullScale;

private:
    AudioClip(std::string name, int channels, int sampleRate, int frames);
    static bool Valid(const std::string& name, int channels, int sampleRate);

    std::string name_;
    int channels_;
    int sampleRate_;
    int frames_;
    std::vector<int16_t> data_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> filling_{false};
};

}  // namespace engine
