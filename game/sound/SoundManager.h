// SoundManager: the game's one persistent sound object — background music, the
// one-shot interface and pickup effects, and the looping win jingle. The menus,
// the pause menu, the results screen and the player play their sounds through
// `instance`, and skip them while there is none. The first sound manager made
// survives scene loads; later copies remove themselves.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundManager : public engine::Behaviour {
public:
    static inline engine::Ref<SoundManager> instance;

    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<engine::AudioSource> clickSource;
    engine::Ref<engine::AudioSource> otherSource;
    engine::AudioClipPtr click;
    engine::AudioClipPtr winClip;
    engine::AudioClipPtr crashSounds;
    engine::AudioClipPtr check_Point_triggerSound;
    engine::AudioClipPtr coinSound;
    engine::AudioClipPtr coinParticalSound;
    engine::AudioClipPtr panalSwich;
    engine::AudioClipPtr bikeChangeSwip;
    float clickVol = 1.0f;
    float bgmVol = 1.0f;
    /// The sources the last StopSounds muted.
    std::vector<engine::Ref<engine::AudioSource>> muteSources;

    // One-shot effects on clickSource.
    void Click();
    void PanalSwitch();
    void BikeChangeSwip();
    void CrashSound();
    void Check_Point_TriggerSound();
    void CoinSound();
    void CoinsParticalSound();

    /// The music volume heard: the music source's volume while it is not muted (the
    /// settings slider moves it live, cancel puts it back), otherwise the stored
    /// "musicVolume" (1 when absent), so the music plays on at its set volume in the
    /// pause menu, whose slider stores what it is moved to.
    static float MusicVolume();

    void PlayBgm();
    void PauseBgm();
    /// The jingle on otherSource, looping at half volume until something stops it.
    void PlayWinSound();
    /// Mutes every audio source in the loaded scenes and remembers them.
    void StopSounds();
    /// Un-mutes the sources the last StopSounds muted that still exist.
    void ResumeSounds();

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayEffect(const engine::AudioClipPtr& clip);
};

}  // namespace game
