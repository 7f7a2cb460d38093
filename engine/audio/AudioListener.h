// AudioListener: the ears of the scene, usually on the camera. One is heard at
// a time; a second enabled listener is ignored with a warning until the first
// goes. The static volume and pause are the game-wide listener state (kept by
// the AudioSystem): the volume scales every source that does not ignore it,
// the pause holds and silences every source that does not ignore it.
// Without any listener, sounds are heard from the world origin facing +z.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioListener final : public Component {
public:
    /// 0..1; 1 when there is no AudioSystem.
    static float volume();
    static void SetVolume(float volume);
    static bool paused();
    static void SetPaused(bool paused);

    ~AudioListener() override;

    /// This listener is the one being heard.
    bool isActiveListener() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
