// VX_ButtonSlideAnimationScript: slides a label or a button in from off
// screen to where the layout put it, with a sliding sound, optionally after
// another slide (and the count inside it) has ended; a counting figure inside
// the element starts counting when it arrives. It moves on real time, so the
// results screen shown at time scale 0 still fills in and its buttons still
// arrive. The results panel's rows and buttons carry one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class AudioSource;
class RectTransform;
}  // namespace engine

namespace game {

class VX_ButtonSlideAnimationScript : public engine::Behaviour {
public:
    enum class SlideFrom { Left = 0, Right = 1, Top = 2, Buttom = 3 };

    SlideFrom slideFrom = SlideFrom::Left;
    /// Slides in every time the element is enabled, and stays active afterwards.
    bool actWhenEnabled = false;
    bool playSound = true;
    engine::Ref<engine::RectTransform> getRect;
    /// The slide's end: the element's anchored position at creation.
    engine::Vector2 originalPosition{0.0f, 0.0f};
    bool actNow = false;
    bool endedAnimation = false;
    /// Another slide that must end first.
    engine::Ref<VX_ButtonSlideAnimationScript> playWhenThisEnds;
    engine::Ref<engine::AudioSource> slidingAudioSource;

    void Animate();
    /// Where the slide starts for `slideFrom` and an end at `end`.
    static engine::Vector2 StartPoint(SlideFrom from, engine::Vector2 end);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Arrive();
    bool primedCount_ = false;
};

}  // namespace game
