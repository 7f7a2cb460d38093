// SoundManager: the game's one persistent sound object — music, one-shot
// effects and the jingle — through which the menus and the gameplay play their
// interface and pickup sounds. Only what the run controller, the pause menu
// and the player use is here yet (the instance, the music source and the
// panel, coin, checkpoint and crash sounds); the rest of it, and the object
// itself in the scenes, come with the sound and settings work. Callers skip
// the sound while there is no instance.
#pragma once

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

    void PanalSwitch();
    void CrashSound();
    void Check_Point_TriggerSound();
    void CoinSound();

    void Awake() override;

private:
    void PlayEffect(const engine::AudioClipPtr& clip);
};

}  // namespace game
