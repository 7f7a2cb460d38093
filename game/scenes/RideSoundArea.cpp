// The gameplay scene's sound area: the game's sound manager. A manager kept from
// an earlier scene stays, and this copy removes itself.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/content/GameData.h"
#include "game/scenes/RideAreas.h"
#include "game/sound/SoundManager.h"

namespace game {

void RideAreas::Sound(GameplaySceneContext& c) {
    const RideSettings::SoundManagerSetup& s = c.data.ride.sound;
    engine::GameObject& go = engine::GameObject::Create("SoundManager");
    auto source = [&go](const char* name, const engine::AudioClipPtr& clip, bool loop) {
        auto& a =
            engine::GameObject::Create(name, &go.transform()).AddComponent<engine::AudioSource>();
        a.clip = clip;
        a.loop = loop;
        a.playOnAwake = false;
        return engine::Ref<engine::AudioSource>(a);
    };
    auto& sound = go.AddComponent<SoundManager>();
    sound.bgmSource = source("Music", s.bgm, true);
    sound.clickSource = source("Effects", nullptr, false);
    sound.otherSource = source("Jingle", s.winClip, true);
    sound.click = s.click;
    sound.winClip = s.winClip;
    sound.crashSounds = s.crashSounds;
    sound.check_Point_triggerSound = s.checkPoint;
    sound.coinSound = s.coin;
    sound.coinParticalSound = s.coinsFly;
    sound.panalSwich = s.panelSwitch;
    sound.bikeChangeSwip = s.bikeChange;
    sound.clickVol = s.clickVol;
    sound.bgmVol = s.bgmVol;
}

}  // namespace game
