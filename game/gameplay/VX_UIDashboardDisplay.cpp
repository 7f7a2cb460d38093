/*
 * Shows the current player's values while riding. Awake stores the home of each sliding badge and
 * moves it out to its waiting place, and HandlePlayerSpawned supplies the player. From then on
 * Update sets the speed and moves the badges, while LateUpdate writes the other numbers. Without a
 * player neither does anything, so the badges stay where Awake put them. Coin and gem totals are
 * held here; the other numbers are read from the player.
 */
#include "game/gameplay/VX_UIDashboardDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace game {
namespace {

// Badges slide this far off their home place when their counter is not running.
constexpr float kBadgeOffset = 500.0f;

// The badge is an Image found through the text's parents. A missing text gives null, which the
// helpers below pass over.
engine::Image* BadgeOf(const engine::Ref<engine::Text>& text) {
    return text ? text->gameObject().GetComponentInParent<engine::Image>() : nullptr;
}

engine::Vector2 HomeOf(engine::Image* image) {
    engine::RectTransform* rect = image ? image->rectTransform() : nullptr;
    return rect ? rect->anchoredPosition() : engine::Vector2(0.0f);
}

void SlideTowards(engine::RectTransform* rect, engine::Vector2 target) {
    if (!rect) return;
    // The share of the remaining way covered in this frame: a tenth at 0.02 seconds, all of it
    // from 0.2 seconds on.
    const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * 5.0f);
    const engine::Vector2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition(p + (target - p) * t);
}

engine::RectTransform* RectOf(const engine::Ref<engine::Image>& badge) {
    return badge ? badge->rectTransform() : nullptr;
}

// Where a badge waits, off screen, while its counter is idle.
engine::Vector2 Away(engine::Vector2 home, float outBy) {
    return home + engine::Vector2(outBy, 0.0f);
}

// The sign of outBy picks the waiting side: a home at x 40 gives -460 with an offset of -500, and
// 540 with 500.
void SlideBadge(engine::RectTransform* rect, engine::Vector2 home, bool in, float outBy) {
    SlideTowards(rect, in ? home : Away(home, outBy));
}

// A badge starts where it waits while its counter is idle, as it is at a run's
// start: left at its home it would show until the first frames of riding slid
// it away, and over the control choice and the tutorial, where the time scale
// is 0, it would never go.
void StartOut(engine::RectTransform* rect, engine::Vector2 home, float outBy) {
    if (rect) rect->SetAnchoredPosition(Away(home, outBy));
}

void SetActiveIf(engine::GameObject& object, bool active) {
    if (object.activeSelf() != active) object.SetActive(active);
}

}  // namespace

void VX_UIDashboardDisplay::Awake() {
    Instance = this;
    comboMImage = BadgeOf(combo);
    // Homes have to be read before StartOut moves the badges below, or the waiting place would be
    // taken for the home.
    comboDefPos = HomeOf(comboMImage.get());
    highSpeedImage = BadgeOf(highSpeed);
    highSpeedDefPos = HomeOf(highSpeedImage.get());
    oppositeDirectionImage = BadgeOf(oppositeDirection);
    oppositeDirectionDefPos = HomeOf(oppositeDirectionImage.get());
    timeAttackImage = BadgeOf(timeLeft);
    bombRect =
        bombSlider ? bombSlider->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    bombDefPos = bombRect ? bombRect->anchoredPosition() : engine::Vector2(0.0f);
    StartOut(RectOf(comboMImage), comboDefPos, -kBadgeOffset);
    StartOut(RectOf(highSpeedImage), highSpeedDefPos, kBadgeOffset);
    StartOut(RectOf(oppositeDirectionImage), oppositeDirectionDefPos, -kBadgeOffset);
    StartOut(bombRect.get(), bombDefPos, -kBadgeOffset);
}

void VX_UIDashboardDisplay::OnEnable() {
    VX_PlayerHandler::OnPlayerSpawned.Add(this, &VX_UIDashboardDisplay::HandlePlayerSpawned);
}

void VX_UIDashboardDisplay::OnDisable() {
    // Pairs with OnEnable, so a disabled dashboard takes no new player.
    VX_PlayerHandler::OnPlayerSpawned.Remove(this, &VX_UIDashboardDisplay::HandlePlayerSpawned);
}

void VX_UIDashboardDisplay::HandlePlayerSpawned(VX_PlayerHandler* spawned) {
    player = spawned;
}

void VX_UIDashboardDisplay::IncreaseCoinScore(int amount) {
    // Saturating, so a huge total stops at the limit instead of wrapping round to a negative
    // number.
    coinScore = engine::Mathf::SaturatingAdd(coinScore, amount);
    // Written here as well because LateUpdate does nothing without a player.
    if (coinText) coinText->SetNumber(coinScore, "F0");
}

void VX_UIDashboardDisplay::Update() {
    VX_PlayerHandler* p = player.get();
    if (!p) return;
    if (speed) speed->SetNumber(p->speed, "F0");
    if (speedNeedle) {
        KMHNeedleRotation = p->speed;
        engine::Transform& needle = speedNeedle->transform();
        const engine::Vector3 e = needle.localEulerAngles();
        // One degree per unit of speed, negated about z: a speed of 120 sets the needle to -120.
        // The x and y angles are kept.
        needle.SetLocalEulerAngles({e.x, e.y, -KMHNeedleRotation});
    }
    // A combo of 1 keeps the badge out; it comes in from 2.
    SlideBadge(RectOf(comboMImage), comboDefPos, p->combo >= 2, -kBadgeOffset);
    SlideBadge(RectOf(highSpeedImage), highSpeedDefPos, p->highSpeedCurrent > 0.1f, kBadgeOffset);
    SlideBadge(RectOf(oppositeDirectionImage), oppositeDirectionDefPos,
               p->opposideDirectionCurrent > 0.1f, -kBadgeOffset);

    // No controller counts as OneWay, which hides both the time badge and the bomb slider.
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    const VX_GamePlay_Handler::Mode mode =
        controller ? controller->mode : VX_GamePlay_Handler::Mode::OneWay;
    if (timeLeft && timeAttackImage) {
        // The text lies under the badge, so its state in the hierarchy tells whether the badge is
        // showing.
        const bool shown = timeLeft->gameObject().activeInHierarchy();
        if (mode == VX_GamePlay_Handler::Mode::TimeAttack) {
            if (!shown) timeAttackImage->gameObject().SetActive(true);
        } else if (shown) {
            timeAttackImage->gameObject().SetActive(false);
        }
    }
    if (bombSlider) SetActiveIf(bombSlider->gameObject(), mode == VX_GamePlay_Handler::Mode::Bomb);
    // The slide runs in whichever mode is on; the line above alone decides whether the slider is
    // active.
    SlideBadge(bombRect.get(), bombDefPos, p->bombTriggered, -kBadgeOffset);
}

void VX_UIDashboardDisplay::LateUpdate() {
    VX_PlayerHandler* p = player.get();
    if (!p) return;
    if (score) score->SetNumber(p->score, "F0");
    if (distance) distance->SetNumber(p->distance, "F2");
    if (highSpeed) highSpeed->SetNumber(p->highSpeedCurrent, "F1");
    if (oppositeDirection) oppositeDirection->SetNumber(p->opposideDirectionCurrent, "F1");
    if (timeLeft) timeLeft->SetNumber(p->timeLeft, "F1");
    if (combo) combo->SetNumber(p->combo, "F0");
    if (coinText) coinText->SetNumber(coinScore, "F0");
    if (gemsText) gemsText->SetNumber(gemsScore, "F0");
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (bombSlider && controller && controller->mode == VX_GamePlay_Handler::Mode::Bomb) {
        // Scales health out of 100 to the slider: 40 sets it to 0.4.
        bombSlider->SetValue(p->bombHealth / 100.0f);
    }
}

}  // namespace game
