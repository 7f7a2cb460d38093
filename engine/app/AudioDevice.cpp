/*
 * Plays a Mixer's output through SDL, opening the device either on the caller's thread or on a
 * helper thread. Both ways go through TryOpen, which on failure leaves device_ at 0 and a message
 * in problem_. opened_ is stored last with release order, so a thread that reads it as true also
 * sees those fields. Close joins the helper before it touches the device, which is why both ways
 * of opening, and the destructor, begin with it.
 */
#include "engine/app/AudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(Mixer& mixer) {
    Close();
    const bool ok = TryOpen(mixer);
    opened_.store(true, std::memory_order_release);
    if (!ok) Log::Info(problem_);
    return ok;
}

void AudioDevice::OpenInBackground(Mixer& mixer) {
    Close();
    opened_.store(false);
    opener_ = std::thread([this, &mixer] {
        TryOpen(mixer);
        opened_.store(true, std::memory_order_release);
    });
}

void AudioDevice::Poll() {
    // Returns while the opener is still running, and also once an earlier call has joined it, so
    // the outcome is logged at most once.
    if (!opener_.joinable() || !opened_.load(std::memory_order_acquire)) return;
    opener_.join();
    if (!problem_.empty()) Log::Info(problem_);
}

void AudioDevice::JoinOpener() {
    if (opener_.joinable()) opener_.join();
}

bool AudioDevice::TryOpen(Mixer& mixer) {
    problem_.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("No sound device; playing silently (") + SDL_GetError() + ")";
        return false;
    }
    // Set before the device opens, because the callback reads it on SDL's thread.
    mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 10 ms: short enough for a horn press to sound at once.
    want.samples = 512;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants behind the callback.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        problem_ = std::string("No sound device; playing silently (") + SDL_GetError() + ")";
        mixer_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    JoinOpener();
    // device_ is non-zero only after a full success, so the subsystem is quit once per successful
    // open and a second Close does nothing.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to finish
        device_ = 0;
        mixer_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Callback(void* userdata, uint8_t* stream, int length) {
    auto* self = static_cast<AudioDevice*>(userdata);
    // A stereo frame is two floats, 8 bytes: a 4096-byte buffer holds 512 frames.
    const int frames = length / static_cast<int>(2 * sizeof(float));
    if (!self->mixer_ || frames <= 0) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    self->mixer_->Render(reinterpret_cast<float*>(stream), frames, kSampleRate);
}

}  // namespace engine
