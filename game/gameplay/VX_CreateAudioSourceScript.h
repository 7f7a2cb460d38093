// VX_CreateAudioSourceScript: the factory every game sound source is made
// with at run time (the gameplay soundtrack, the horn, engines, one-shots).
// Each source gets its own object under a holder child "All Audio Sources" of
// the object it belongs to, so a whole vehicle can be silenced by hiding that
// holder.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class VX_CreateAudioSourceScript {
public:
    static constexpr const char* kHolderName = "All Audio Sources";

    /// A new source on an object named `audioName` under `go`'s holder, placed at
    /// `go`. Both distances 0 make it plain stereo, anything else fully positional.
    /// With `destroyAfterFinished` the object goes once the clip has played (at
    /// once without a clip).
    static engine::AudioSource* NewAudioSource(engine::GameObject& go, const std::string& audioName,
                                               float minDistance, float maxDistance, float volume,
                                               const engine::AudioClipPtr& audioClip, bool loop,
                                               bool playNow, bool destroyAfterFinished);
};

}  // namespace game
