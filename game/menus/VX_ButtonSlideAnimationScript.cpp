/*
 * Awake notes the layout position and moves the element off screen; Animate then prepares the
 * sound and sets actNow, which lets Update move it back. Update holds until the slide named in
 * playWhenThisEnds has ended. On arrival a count inside the element is started, and endedAnimation
 * is set only when that count reports its end, or at once if there is none. That flag is what a
 * chained slide waits for.
 */
#include "game/menus/VX_ButtonSlideAnimationScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CountAnimation_Handler.h"
#include "game/gameplay/VX_CreateAudioSourceScript.h"

namespace game {
namespace {

constexpr float kSpeed = 4000.0f;  // canvas units per second of real time
constexpr float kArrivedWithin = 0.05f;

}  // namespace

// Only the axis of travel changes: from the left, an end at (120, -40) starts at (-2000, -40).
engine::Vector2 VX_ButtonSlideAnimationScript::StartPoint(SlideFrom from, engine::Vector2 end) {
    switch (from) {
        case SlideFrom::Left:
            return {-2000.0f, end.y};
        case SlideFrom::Right:
            return {2000.0f, end.y};
        case SlideFrom::Top:
            return {end.x, 1000.0f};
        case SlideFrom::Buttom:
            return {end.x, -1000.0f};
    }
    return end;
}

void VX_ButtonSlideAnimationScript::Awake() {
    getRect = gameObject().GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = getRect.get()) {
        // The position has to be read before the element is moved, because it is the slide's
        // target from here on.
        originalPosition = rect->anchoredPosition();
        rect->SetAnchoredPosition(StartPoint(slideFrom, originalPosition));
    }
}

void VX_ButtonSlideAnimationScript::OnEnable() {
    // A slide without actWhenEnabled stays off screen until Animate is called or actNow is set.
    if (!actWhenEnabled) return;
    if (engine::RectTransform* rect = getRect.get())
        rect->SetAnchoredPosition(StartPoint(slideFrom, originalPosition));
    endedAnimation = false;
    primedCount_ = false;
    Animate();
}

void VX_ButtonSlideAnimationScript::Animate() {
    const GameData* data = GameData::Current();
    const engine::AudioClipPtr clip = data ? data->settings.labelSlideAudioClip : nullptr;
    engine::AudioSource* source = nullptr;
    if (clip) {
        // A source on an object named after the clip is used again; otherwise a new one is made on
        // the main camera. With neither, the slide runs without sound.
        if (engine::GameObject* named = engine::GameObject::Find(clip->name()))
            source = named->GetComponent<engine::AudioSource>();
    }
    if (!source) {
        if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) {
            source = VX_CreateAudioSourceScript::NewAudioSource(
                *camera, clip ? clip->name() : std::string("LabelSlide"), 0.0f, 0.0f, 1.0f, clip,
                false, false, true);
        }
    }
    if (source) {
        source->ignoreListenerPause = true;
        source->ignoreListenerVolume = true;
    }
    slidingAudioSource = source;
    actNow = true;
}

void VX_ButtonSlideAnimationScript::Update() {
    if (!actNow) return;
    // The count's callback can set the flag between frames, so a one-off slide switches itself off
    // here.
    if (endedAnimation) {
        if (!actWhenEnabled) SetEnabled(false);
        return;
    }
    if (const VX_ButtonSlideAnimationScript* before = playWhenThisEnds.get();
        before && !before->endedAnimation)
        return;
    engine::RectTransform* rect = getRect.get();
    if (!rect) return;
    // The figure inside shows 0 while it slides in and counts up once it is there (the
    // results fill their figures in as the panel appears, before the first step).
    if (!primedCount_) {
        primedCount_ = true;
        if (auto* count = gameObject().GetComponentInChildren<VX_CountAnimation_Handler>();
            count && !count->actNow)
            count->GetNumber();
    }
    engine::AudioSource* sound = slidingAudioSource.get();
    if (sound && !sound->isPlaying() && playSound) sound->Play();
    const engine::Vector2 at = rect->anchoredPosition();
    // A frame of 0.016 s moves the element 64 units, so 2000 units take about half a second.
    const float step = kSpeed * engine::Time::unscaledDeltaTime();
    const engine::Vector2 delta = originalPosition - at;
    const float left = glm::length(delta);
    // Snapping when the rest fits in one step prevents overshoot and also avoids dividing by zero
    // when the element is already there.
    rect->SetAnchoredPosition(left <= step ? originalPosition : at + delta * (step / left));
    if (glm::length(originalPosition - rect->anchoredPosition()) < kArrivedWithin) Arrive();
}

void VX_ButtonSlideAnimationScript::Arrive() {
    engine::AudioSource* sound = slidingAudioSource.get();
    if (sound && sound->isPlaying() && playSound) sound->Stop();
    if (engine::RectTransform* rect = getRect.get()) rect->SetAnchoredPosition(originalPosition);
    auto* count = gameObject().GetComponentInChildren<VX_CountAnimation_Handler>();
    if (count) {
        // Arrive can run again while the count is still going, and this check keeps a running
        // count from being restarted.
        if (!count->actNow) {
            engine::Ref<VX_ButtonSlideAnimationScript> self = this;
            count->onEnded = [self] {
                if (VX_ButtonSlideAnimationScript* slide = self.get()) slide->endedAnimation = true;
            };
            count->Count();
        }
    } else {
        endedAnimation = true;
    }
    // Covers an element without a count; one that waits for its count is switched off by Update
    // later.
    if (endedAnimation && !actWhenEnabled) SetEnabled(false);
}

}  // namespace game
