/*
 * Creates the launch-wide objects by calling each function in kObjects with the game data, so
 * adding an object means adding a function of that signature to the list. Sound does the most
 * work: it builds a parent object with child audio sources, then hands the sources, clips and
 * volumes from the ride settings to SoundManager.
 */
#include "game/scenes/PersistentObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/analytics/VtAnalytics.h"
#include "game/content/GameData.h"
#include "game/scenes/ReminderArea.h"
#include "game/sound/SoundManager.h"
#include "game/state/PlayerPrefsSetter.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

// clang-format off
constexpr PersistentObject kObjects[] = {
    &PersistentObjects::Preferences,
    &PersistentObjects::Sound,
    &PersistentObjects::Analytics,
    &ReminderArea::Create,  // the reminder scheduler and the notice of due reminders
};
// clang-format on

}  // namespace

void PersistentObjects::Create(const GameData& data) {
    // Preferences runs before Sound, which reads the music volume from the preferences.
    for (PersistentObject make : kObjects)
        make(data);
}

void PersistentObjects::Preferences(const GameData&) {
    engine::GameObject::Create("PlayerPrefsSetter").AddComponent<PlayerPrefsSetter>();
}

void PersistentObjects::Analytics(const GameData&) {
    // Called for its effect of bringing the logger into being; the returned instance is not needed
    // here.
    VtAnalytics::Instance();
}

void PersistentObjects::Sound(const GameData& data) {
    const RideSettings::SoundManagerSetup& s = data.ride.sound;
    engine::GameObject& go = engine::GameObject::Create("SoundManager");
    auto source = [&go](const char* name, const engine::AudioClipPtr& clip, bool loop) {
        auto& a =
            engine::GameObject::Create(name, &go.transform()).AddComponent<engine::AudioSource>();
        a.clip = clip;
        a.loop = loop;
        // No source starts by itself, even those that already have a clip and loop; playback waits
        // for an explicit call.
        a.playOnAwake = false;
        return engine::Ref<engine::AudioSource>(a);
    };
    auto& sound = go.AddComponent<SoundManager>();
    sound.bgmSource = source("Music", s.bgm, true);
    // The music source carries the music volume the soundtracks are heard at.
    sound.bgmSource->volume = PrefKeys::musicVolume.Get();
    // Has no clip of its own, since this source is not tied to one sound; the individual clips are
    // assigned to SoundManager below.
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
