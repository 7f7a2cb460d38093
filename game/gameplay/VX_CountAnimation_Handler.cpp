#include "game/gameplay/VX_CountAnimation_Handler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CreateAudioSourceScript.h"

namespace game {
namespace {

// Counting goes up by at most this much per second of real time.
constexpr float kCountRate = 1000.0f;
constexpr float kDoneWithin = 0.05f;

}  // namespace

void VX_CountAnimation_Handler::Awake() {
    text = gameObject().GetComponent<engine::Text>();
}

void VX_CountAnimation_Handler::GetNumber() {
    engine::Text* t = text.get();
    if (!t) return;
    double value = 0.0;
    if (engine::NumberFormat::TryParse(t->text(), value)) originalValue = static_cast<float>(value);
    t->SetText("0");
}

void VX_CountAnimation_Handler::Count() {
    const GameData* data = GameData::Current();
    const engine::AudioClipPtr clip = data ? data->settings.countingPointsAudioClip : nullptr;
    engine::AudioSource* source = nullptr;
    if (clip) {
        if (engine::GameObject* named = engine::GameObject::Find(clip->name()))
            source = named->GetComponent<engine::AudioSource>();
    }
    if (!source) {
        if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) {
            source = VX_CreateAudioSourceScript::NewAudioSource(
                *camera, clip ? clip->name() : std::string("CountingPoints"), 0.0f, 0.0f, 1.0f,
                clip, true, true, true);
        }
    }
    if (source) {
        source->ignoreListenerPause = true;
        source->ignoreListenerVolume = true;
    }
    countingAudioSource = source;
    actNow = true;
}

void VX_CountAnimation_Handler::Update() {
    if (!actNow || endedAnimation) return;
    engine::AudioSource* sound = countingAudioSource.get();
    if (sound && !sound->isPlaying()) sound->Play();
    targetValue = engine::Mathf::MoveTowards(targetValue, originalValue,
                                             kCountRate * engine::Time::unscaledDeltaTime());
    engine::Text* t = text.get();
    if (t) t->SetNumber(targetValue, "F0");
    if (originalValue - targetValue <= kDoneWithin) {
        if (sound) sound->Stop();
        if (t) t->SetNumber(originalValue, "F0");
        endedAnimation = true;
        if (onEnded) onEnded();
        SetEnabled(false);
    }
}

}  // namespace game
