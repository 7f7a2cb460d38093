/*
 * Drives the bomb's lamp and tick sound from one phase counter advanced in the fixed update. Start
 * finds the player handler and lamp and makes the sound source; the fixed update then reads the
 * armed flag and health from that handler. Lower health makes the phase run faster.
 */
#include "game/gameplay/VX_BombScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CreateAudioSourceScript.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace game {

void VX_BombScript::Awake() {
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    // A scene without a run controller hides the bomb too.
    if (!controller || controller->mode != VX_GamePlay_Handler::Mode::Bomb)
        gameObject().SetActive(false);
}

void VX_BombScript::Start() {
    handler = gameObject().GetComponentInParent<VX_PlayerHandler>();
    const GameData* data = GameData::Current();
    bombTimerAudioSource = VX_CreateAudioSourceScript::NewAudioSource(
        gameObject(), "Bomb Timer AudioSource", 0.0f, 0.0f, 0.25f,
        data ? data->settings.bombTimerAudioClip : nullptr, false, false, false);
    bombLight = gameObject().GetComponentInChildren<engine::Light>(true);
    if (engine::Light* light = bombLight.get()) {
        light->SetEnabled(true);
        // Enabled but dark: the fixed update leaves the lamp alone until the bomb is armed.
        light->intensity = 0.0f;
    }
}

void VX_BombScript::FixedUpdate() {
    const VX_PlayerHandler* player = handler.get();
    if (!player || !player->bombTriggered) return;
    const float step = engine::Time::fixedDeltaTime();
    // Health 50 gives 0.5, hence a rate of 3 and a tick about every third of a second.
    const float health = engine::Mathf::Clamp01(player->bombHealth / 100.0f);
    // One tick a second at full health, five when it is empty.
    signalTimer += step * (5.0f - 4.0f * health);
    if (engine::Light* light = bombLight.get()) {
        const float target = signalTimer < 0.5f ? 1.0f : 0.0f;
        // The clamp stops a long step from overshooting the target; at a 0.02 s step the factor is
        // already 1.
        light->intensity += (target - light->intensity) * engine::Mathf::Clamp01(step * 50.0f);
    }
    if (signalTimer >= 1.0f) {
        signalTimer = 0.0f;
        if (engine::AudioSource* tick = bombTimerAudioSource.get()) tick->Play();
    }
}

}  // namespace game
