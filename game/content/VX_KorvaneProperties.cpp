/*
 * Turns the clip names given in the settings into clip pointers found in the library. ResolveClips
 * goes through the two lists and then the single clips, doesn't stop at a missing one, and reports
 * just the first.
 */
#include "game/content/VX_KorvaneProperties.h"

#include "engine/audio/AudioClipLibrary.h"

namespace game {

std::string VX_KorvaneProperties::ResolveClips(const engine::AudioClipLibrary& library,
                                               const std::string& fileName) {
    std::string error;
    auto one = [&](const std::string& name, const std::string& place, engine::AudioClipPtr& out) {
        out = library.Find(name);
        // Later misses leave the text alone; their clips are null.
        if (!out && error.empty())
            error = fileName + ": " + place + ": no clip named '" + name + "'";
    };
    auto list = [&](const std::vector<std::string>& names, const std::string& place,
                    std::vector<engine::AudioClipPtr>& out) {
        // Sized before the loop, so out[i] exists and keeps the index of its name; clips from an
        // earlier call are dropped.
        out.assign(names.size(), nullptr);
        // A miss at names[1] of gameplayClips is reported at /gameplayClips/1.
        for (size_t i = 0; i < names.size(); ++i)
            one(names[i], place + "/" + std::to_string(i), out[i]);
    };
    list(clipNames.mainMenuClips, "/mainMenuClips", mainMenuClips);
    list(clipNames.gameplayClips, "/gameplayClips", gameplayClips);
    one(clipNames.buttonClickAudioClip, "/buttonClickAudioClip", buttonClickAudioClip);
    one(clipNames.nearMissAudioClip, "/nearMissAudioClip", nearMissAudioClip);
    one(clipNames.labelSlideAudioClip, "/labelSlideAudioClip", labelSlideAudioClip);
    one(clipNames.countingPointsAudioClip, "/countingPointsAudioClip", countingPointsAudioClip);
    one(clipNames.bombTimerAudioClip, "/bombTimerAudioClip", bombTimerAudioClip);
    one(clipNames.hornClip, "/hornClip", hornClip);
    one(clipNames.sirenAudioClip, "/sirenAudioClip", sirenAudioClip);
    return error;
}

}  // namespace game
