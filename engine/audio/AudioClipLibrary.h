// AudioClipLibrary: the game's clips by name. The app makes one at start-up,
// game/sound fills it, and gameplay code looks clips up by the names the game's
// settings give. Reachable through Current() while it lives; it is meant to
// outlive the runtime so tests can synthesise the clip set once per suite.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
public:
    /// Becomes Current() until it is destroyed.
    AudioClipLibrary();
    ~AudioClipLibrary();
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    static AudioClipLibrary* Current();

    /// Registers a clip under its name; a clip already there under that name is replaced.
    void Add(AudioClipPtr clip);
    /// The clip with this name, or null.
    AudioClipPtr Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    int count() const { return static_cast<int>(clips_.size()); }
    std::vector<std::string> names() const;
    void Clear() { clips_.clear(); }

private:
    static AudioClipLibrary* current_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace engine
