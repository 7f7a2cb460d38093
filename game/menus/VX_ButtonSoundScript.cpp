/*
 * Each click finds the camera by its tag, takes the click clip from the game data and has a new
 * source made there, which is kept in clickSound.
 */
#include "game/menus/VX_ButtonSoundScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CreateAudioSourceScript.h"

namespace game {

void VX_ButtonSoundScript::OnPointerClick(const engine::PointerEventData&) {
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    if (!camera) return;
    const GameData* data = GameData::Current();
    const engine::AudioClipPtr clip = data ? data->settings.buttonClickAudioClip : nullptr;
    // Without game data or a clip the source is still made, under the fallback name.
    engine::AudioSource* source = VX_CreateAudioSourceScript::NewAudioSource(
        *camera, clip ? clip->name() : std::string("ButtonClick"), 0.0f, 0.0f, 1.0f, clip, false,
        true, true);
    source->ignoreListenerPause = true;
    source->ignoreListenerVolume = true;
    clickSound = source;
}

}  // namespace game
