// AudioDevice: the SDL sound output — 48 kHz stereo float — whose callback
// pulls from the AudioSystem's mixer on SDL's audio thread. Where no device
// opens (none there, or audio disabled) the game runs on silently, exactly as
// with the null backend. RunWindowed opens one and closes it before it returns,
// so the mixer always outlives the callback.
#pragma once

#include <cstdint>

namespace engine {

class Mixer;

class AudioDevice {
public:
    static constexpr int kSampleRate = 48000;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Starts pulling from `mixer`; false (and silence) when no device opens.
    bool Open(Mixer& mixer);
    void Close();
    bool isOpen() const { return device_ != 0; }

private:
    static void Callback(void* userdata, uint8_t* stream, int length);

    uint32_t device_ = 0;
    Mixer* mixer_ = nullptr;
};

}  // namespace engine
