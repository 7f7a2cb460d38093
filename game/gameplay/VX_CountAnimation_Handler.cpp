#include "game/gameplay/VX_CountAnimation_Handler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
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
    madeSound_ = false;
    if (!source) {
        if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) {
            // Not destroyed when its clip has played once: the loop lasts as long as the
            // count, which removes it.
            source = VX_CreateAudioSourceScript::NewAudioSource(
                *camera, clip ? clip->name() : std::string("CountingPoints"), 0.0f, 0.0f, 1.0f,
                clip, true, true, false);
            madeSound_ = true;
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
        LetGoOfSound();
        if (t) t->SetNumber(originalValue, "F0");
        endedAnimation = true;
        if (onEnded) onEnded();
        SetEnabled(false);
    }
}

void VX_CountAnimation_Handler::LetGoOfSound() {
    engine::AudioSource* sound = countingAudioSource.get();
    if (!sound) return;
    // The results panel counts several figures on one sound (the later counts find the
    // first one's by its name): it goes on for those still counting.
    for (VX_CountAnimation_Handler* other :
         engine::World::FindObjectsOfType<VX_CountAnimation_Handler>()) {
        if (other == this || !other->actNow || other->endedAnimation ||
            other->countingAudioSource.get() != sound)
            continue;
        other->madeSound_ = other->madeSound_ || madeSound_;
        madeSound_ = false;
        return;
    }
    sound->Stop();
    if (madeSound_) engine::World::Destroy(sound->gameObject());
    madeSound_ = false;
}

}  // namespace game
