/*
 * Keeps clips in a map by name and makes the most recently constructed library reachable through a
 * static pointer.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <utility>

namespace engine {

AudioClipLibrary* AudioClipLibrary::current_ = nullptr;

AudioClipLibrary::AudioClipLibrary() {
    current_ = this;
}

AudioClipLibrary::~AudioClipLibrary() {
    // When a newer library has taken over, destroying this one leaves the newer one current.
    if (current_ == this) current_ = nullptr;
}

AudioClipLibrary* AudioClipLibrary::Current() {
    return current_;
}

void AudioClipLibrary::Add(AudioClipPtr clip) {
    // Null clips are never stored, so a null from Find means the name is missing.
    if (!clip) return;
    std::string name = clip->name();
    clips_[std::move(name)] = std::move(clip);
}

AudioClipPtr AudioClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_)
        out.push_back(name);
    return out;
}

}  // namespace engine
