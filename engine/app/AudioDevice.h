// AudioDevice: the SDL sound output — 48 kHz stereo float — whose callback
// pulls from the AudioSystem's mixer on SDL's audio thread. Where no device
// opens (none there, or audio disabled) the game runs on silently, exactly as
// with the null backend. RunWindowed opens one and closes it before it returns,
// so the mixer always outlives the callback. It opens it on a thread of its
// own (finding the device can take a tenth of a second), so the first frame
// does not wait; the game plays silently until it is open.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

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
    /// Open on another thread; Poll tells the log how it went once it has.
    void OpenInBackground(Mixer& mixer);
    /// Main thread, every frame: logs the background opening's outcome once it is known.
    void Poll();
    void Close();
    /// A device is open (false while the background opening is still under way).
    bool isOpen() const { return opened_.load(std::memory_order_acquire) && device_ != 0; }

private:
    static void Callback(void* userdata, uint8_t* stream, int length);
    /// Opens without logging; the problem in `problem_` when no device opens.
    bool TryOpen(Mixer& mixer);
    void JoinOpener();

    uint32_t device_ = 0;
    Mixer* mixer_ = nullptr;
    std::thread opener_;
    std::atomic<bool> opened_{false};  // the opener is done
    std::string problem_;              // written by the opener before opened_
};

}  // namespace engine
