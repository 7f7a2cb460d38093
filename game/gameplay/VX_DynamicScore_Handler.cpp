/*
 * Shows near-miss points as floating texts drawn from a pool built once in Awake. While enabled,
 * the handler listens to the player's near-miss event; HandleNearMiss turns the side into an
 * offset, and DisplayScore takes the next pool slot, lifts the texts still visible, writes the new
 * caption and restarts `timer`. Update then fades the whole pool each frame and puts the slot at
 * `index` back to full opacity while `timer` runs. `index` and `timer` are thus the link between
 * the two, and MakePool has to run before either has anything to show.
 */
#include "game/gameplay/VX_DynamicScore_Handler.h"

#include <charconv>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CreateAudioSourceScript.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace game {
namespace {

constexpr float kSideOffset = 75.0f;
// Older texts lose this fraction of their opacity per second.
constexpr float kFadeRate = 10.0f;
constexpr float kSoundVolume = 0.1f;

}  // namespace

VX_DynamicScore_Handler* VX_DynamicScore_Handler::Instance() {
    if (!_instance) _instance = engine::World::FindObjectOfType<VX_DynamicScore_Handler>();
    return _instance.get();
}

float VX_DynamicScore_Handler::OffsetOf(Side side) {
    switch (side) {
        case Side::Left:
            return -kSideOffset;
        case Side::Right:
            return kSideOffset;
        case Side::Center:
            break;
    }
    return 0.0f;
}

void VX_DynamicScore_Handler::Awake() {
    if (!_instance) _instance = this;
    MakePool();
}

// Only the stored handler clears the reference, so destroying a second handler leaves the first
// reachable.
void VX_DynamicScore_Handler::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

// Without a template this returns before the sounds are made too, leaving each text and sound
// reference empty; DisplayScore and Update check for that and then show and play nothing.
void VX_DynamicScore_Handler::MakePool() {
    for (engine::Transform* child : transform().children()) {
        if (auto* text = child->gameObject().GetComponentInChildren<engine::Text>(true)) {
            scoreText = text;
            break;
        }
    }
    engine::Text* source = scoreText.get();
    if (!source) {
        engine::Log::Warning("VX_DynamicScore_Handler: no template text among the children");
        return;
    }
    source->gameObject().SetActive(false);
    const engine::RectTransform* from = engine::RectTransform::Of(source->gameObject());
    for (int i = 0; i < kPoolSize; ++i) {
        engine::GameObject& go =
            engine::GameObject::Create({.name = "ScoreText" + std::to_string(i),
                                        .parent = &transform(),
                                        .layer = source->gameObject().layer()});
        auto& rect = go.AddComponent<engine::RectTransform>();
        if (from) {
            rect.Set(from->anchorMin(), from->anchorMax(), from->pivot(), from->anchoredPosition(),
                     from->sizeDelta());
        }
        auto& text = go.AddComponent<engine::Text>();
        text.SetText(source->text());
        text.SetFont(source->font());
        text.SetFontSize(source->fontSize());
        text.SetAlignment(source->alignment());
        text.SetRaycastTarget(false);
        // Starting at zero alpha keeps unused slots invisible and makes DisplayScore pass over
        // them when it lifts older texts.
        text.SetColor(source->color().WithAlpha(0.0f));
        scoreTexts[static_cast<size_t>(i)] = text;
    }
    timer = 0.0f;
    if (from) defPos = engine::Vector3(from->anchoredPosition(), 0.0f);

    const GameData* data = GameData::Current();
    const engine::AudioClipPtr clip = data ? data->settings.nearMissAudioClip : nullptr;
    const std::string name = clip ? clip->name() : std::string("NearMiss");
    // The sources are made even when there is no clip, then under the fallback name.
    for (auto& sound : sounds_) {
        engine::AudioSource* made = VX_CreateAudioSourceScript::NewAudioSource(
            gameObject(), name, 0.0f, 0.0f, kSoundVolume, clip, false, false, false);
        made->ignoreListenerPause = true;
        made->ignoreListenerVolume = true;
        sound = made;
    }
}

void VX_DynamicScore_Handler::OnEnable() {
    VX_PlayerHandler::OnNearMiss.Add(this, &VX_DynamicScore_Handler::HandleNearMiss);
}

void VX_DynamicScore_Handler::OnDisable() {
    VX_PlayerHandler::OnNearMiss.Remove(this, &VX_DynamicScore_Handler::HandleNearMiss);
}

void VX_DynamicScore_Handler::HandleNearMiss(VX_PlayerHandler*, int score, Side side) {
    const int s = static_cast<int>(side);
    if (s < 0 || s > 2) return;
    DisplayScore(score, OffsetOf(side));
}

void VX_DynamicScore_Handler::DisplayScore(int score, float offset) {
    // The slot advances before it is used, so the first score goes to slot 1, and slot 9 is
    // followed by slot 0.
    index = index >= kPoolSize - 1 ? 0 : index + 1;
    engine::Text* text = scoreTexts[static_cast<size_t>(index)].get();
    // Texts still fading move up a line, so a new one never lands on an old one
    // ("+100" over "+133").
    for (const auto& held : scoreTexts) {
        engine::Text* older = held.get();
        // An alpha of 0.01 or less counts as gone, so a faded text stops climbing.
        if (!older || older == text || older->color().a <= 0.01f) continue;
        if (auto* rect = engine::RectTransform::Of(older->gameObject())) {
            const engine::Vector2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition({at.x, at.y + rect->sizeDelta().y});
        }
    }
    if (text) {
        char digits[16];
        // to_chars writes no terminator, so the caption takes exactly the characters up to `end`.
        // The longest int, "-2147483648", has 11 characters and fits the buffer.
        const auto end = std::to_chars(digits, digits + sizeof digits, score).ptr;
        caption_.assign("+");
        caption_.append(digits, end);
        text->SetText(caption_);
        if (auto* rect = engine::RectTransform::Of(text->gameObject()))
            rect->SetAnchoredPosition({defPos.x + offset, defPos.y});
    }
    timer = lifeTime;
    if (engine::AudioSource* sound = sounds_[static_cast<size_t>(nextSound_)].get()) {
        sound->Play();
        nearMissSound = sound;
    }
    // With four sources in turn, a near miss can sound while the previous three still ring out;
    // the fifth reuses the first source.
    nextSound_ = (nextSound_ + 1) % kSoundPool;
}

void VX_DynamicScore_Handler::Update() {
    const float dt = engine::Time::deltaTime();
    if (timer > 0.0f) timer -= dt;
    timer = engine::Mathf::Clamp(timer, 0.0f, lifeTime);
    // The step is a share of the remaining alpha. At 60 frames a second it is 10/60, about 0.17,
    // so alpha goes 1, 0.83, 0.69 and so on; from a frame time of 0.1 s upward the clamp makes it
    // 1 and the text vanishes at once.
    const float fade = engine::Mathf::Clamp01(kFadeRate * dt);
    for (const auto& held : scoreTexts) {
        if (engine::Text* text = held.get()) {
            const engine::Color c = text->color();
            text->SetAlpha(c.a + (0.0f - c.a) * fade);
        }
    }
    // This has to follow the loop, which has just dimmed the newest text as well. Once `timer`
    // reaches 0 that text fades like the others.
    if (timer > 0.0f) {
        if (engine::Text* text = scoreTexts[static_cast<size_t>(index)].get()) text->SetAlpha(1.0f);
    }
}

}  // namespace game
