/*
 * Awake, which the engine calls before Start, settles which object is kept and seeds the unlock
 * counters through PrefKeys, and Start then writes the sound volume.
 */
#include "game/state/PlayerPrefsSetter.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/state/PrefKeys.h"

namespace game {

engine::Ref<PlayerPrefsSetter> PlayerPrefsSetter::instance_;

PlayerPrefsSetter* PlayerPrefsSetter::Instance() {
    if (PlayerPrefsSetter* p = instance_.get()) return p;
    instance_ = engine::World::FindObjectOfType<PlayerPrefsSetter>();
    return instance_.get();
}

void PlayerPrefsSetter::Awake() {
    // Instance finds this very component when none was stored, so the object is kept.
    if (Instance()) {
        engine::SceneManager::DontDestroyOnLoad(gameObject());
    } else {
        engine::World::Destroy(gameObject());
    }
    // Exists is asked rather than Get, because Get yields 0 both for an absent key and for a
    // stored 0.
    if (!PrefKeys::unlockedMod1Levels.Exists()) PrefKeys::unlockedMod1Levels.Set(1);
    if (!PrefKeys::unlockedMod2Levels.Exists()) PrefKeys::unlockedMod2Levels.Set(1);
}

void PlayerPrefsSetter::Start() {
    PrefKeys::soundVolume.Set(1.0f);
}

}  // namespace game
