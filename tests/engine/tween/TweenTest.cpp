/*
 * Exercises the tween engine by running real frames at a fixed 0.02 s step and reading back
 * transforms, UI values and callback counts. The fixture tests share one pattern: start tweens,
 * advance the clock with Seconds, then compare against a value worked out from the elapsed share
 * of the duration. Starting a tween depends on a TweenSystem being alive, which the fixture
 * provides and one plain test leaves out on purpose. The easing curves are checked on their own,
 * without a runtime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// 50 frames a second: 0.02 s steps add up to whole tween durations exactly enough.
constexpr double kStep = 0.02;

// Member order matters: members are destroyed in reverse, so the tween system goes before the
// runtime it works in, and the counter that callbacks write to goes last.
class TweenTest : public ::testing::Test {
protected:
    int completed = 0;  // written by callbacks, so it outlives the runtime
    Runtime rt;
    TweenSystem tweens;
    // Converts seconds to whole frames, e.g. 0.5 s to 25. Rounding keeps a quotient that lands
    // just under a whole number from losing a frame, which would shift every expected midpoint.
    void Seconds(double s) { rt.RunFrames(static_cast<int>(std::lround(s / kStep)), 1.0 / kStep); }
    GameObject& Object(Vector3 at = Vector3(0.0f)) {
        return GameObject::Create({.name = "T", .position = at});
    }
};

// The In and Out forms of a curve mirror each other, so their midpoints add up to 1: 0.125 and
// 0.875 for cubic, -0.0876975 and 1.0876975 for back. Values outside 0..1 are expected for back
// and elastic.
TEST(Easing, EndsAndMidpoints) {
    const struct {
        Ease ease;
        float mid;
    } cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InSine, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},
        {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},
        {Ease::OutBounce, 0.765625f},
        {Ease::InBounce, 0.234375f},
        {Ease::OutElastic, 1.015625f},
        {Ease::InElastic, -0.015625f},
        {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Easing::Name(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
        // The ends are compared exactly, unlike the midpoint: a tween that finishes must land on
        // its target and not a rounding error away from it.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(Easing::FromName(Easing::Name(c.ease)), c.ease);
    }
    EXPECT_EQ(Easing::FromName("outquad"), Ease::OutQuad);
    // An unknown name yields an empty optional instead of falling back to some default curve.
    EXPECT_FALSE(Easing::FromName("Wobble").has_value());
}

TEST_F(TweenTest, EveryKindReachesItsEndValue) {
    GameObject& go = Object({1, 2, 3});
    GameObject& widget = Object();
    auto& rect = widget.AddComponent<RectTransform>();
    auto& image = widget.AddComponent<Image>();
    auto& group = widget.AddComponent<CanvasGroup>();
    float value = 0;
    Tween::Move(go.transform(), {10, 0, -5}, 0.4f);
    Tween::Scale(go.transform(), {2, 0, 1}, 0.4f);
    Tween::Rotate(go.transform(), {0, 0, 350}, 0.4f);  // the short way: -10 degrees
    Tween::Color(image, {1, 0, 0, 0.5f}, 0.4f);
    Tween::Alpha(group, 0.25f, 0.4f);
    Tween::Value(5, 9, 0.4f, [&value](float v) { value = v; });
    // Half of the 0.4 s, so each value is half-way: x from 1 to 10 gives 5.5, the number from 5 to
    // 9 gives 7, and the turn of -10 degrees gives -5, read back as 355.
    Seconds(0.2);
    EXPECT_NEAR(Vec3::Distance(go.transform().position(), {5.5f, 1, -1}), 0, 1e-4f);
    EXPECT_NEAR(go.transform().localEulerAngles().z, 355, 1e-3f);
    EXPECT_NEAR(value, 7, 1e-5f);
    // Runs 0.1 s past the end, so the exact comparisons also show that nothing overshoots, and the
    // count of 0 that finished tweens are released.
    Seconds(0.3);
    EXPECT_EQ(go.transform().position(), Vector3(10, 0, -5));
    EXPECT_EQ(go.transform().localScale(), Vector3(2, 0, 1));
    EXPECT_NEAR(go.transform().localEulerAngles().z, 350, 1e-3f);
    EXPECT_EQ(image.color(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(group.alpha(), 0.25f);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(tweens.activeCount(), 0);

    Tween::AnchoredPosition(rect, {100, -40}, 0.2f);
    Tween::MoveLocal(go.transform(), {0, 0, 7}, 0.2f);
    Tween::Alpha(image, 0, 0.2f);
    Seconds(0.3);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(100, -40));
    EXPECT_EQ(go.transform().localPosition(), Vector3(0, 0, 7));
    EXPECT_EQ(image.color().a, 0.0f);
}

TEST_F(TweenTest, EaseShapesTheWayAndTimeCountsFromTheNextFrame) {
    GameObject& go = Object();
    // Half-way through, OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the 100 units; a linear tween
    // would be at 50.
    Tween::Move(go.transform(), {100, 0, 0}, 1.0f).SetEase(Ease::OutQuad);
    EXPECT_EQ(go.transform().position().x, 0) << "nothing moves in the frame it starts";
    Seconds(0.5);
    EXPECT_NEAR(go.transform().position().x, 75, 1e-3f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsPaused) {
    GameObject& a = Object();
    GameObject& b = Object();
    Tween::Move(a.transform(), {1, 0, 0}, 0.5f).SetUpdate(true).OnComplete([this] { ++completed; });
    Tween::Move(b.transform(), {1, 0, 0}, 0.5f);
    // Scaled time stands still from here, so only the tween set to unscaled updates can advance.
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(a.transform().position().x, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(b.transform().position().x, 0);
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenItEnds) {
    GameObject& go = Object();
    Tween::Move(go.transform(), {10, 0, 0}, 0.2f).SetDelay(0.2f);
    Seconds(0.1);
    go.transform().SetPosition({4, 0, 0});  // moved by the game during the delay
    Seconds(0.2);
    // 0.3 s have passed, 0.1 s of them after the delay: half of the way from 4 to 10 is 7. Had the
    // start been taken when the tween was made, this would read 5.
    EXPECT_NEAR(go.transform().position().x, 7, 1e-3f);
    Seconds(0.2);
    EXPECT_EQ(go.transform().position().x, 10);
}

TEST_F(TweenTest, DelayedCallFiresOnceAtItsTime) {
    Tween::DelayedCall(1.0f, [this] { ++completed; });
    // 49 frames, one short of the 50 that make up the second.
    Seconds(0.98);
    EXPECT_EQ(completed, 0);
    Seconds(0.02);
    EXPECT_EQ(completed, 1);
    Seconds(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    GameObject& a = Object();
    GameObject& b = Object();
    Tween::MoveLocal(a.transform(), {10, 0, 0}, 0.2f)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([this] { ++completed; });
    const TweenHandle forever = Tween::MoveLocal(b.transform(), {10, 0, 0}, 0.2f).SetLoops(-1);
    // One full run of 0.2 s plus half of the second. Both objects read 5 here, one moving back and
    // the other moving forward again.
    Seconds(0.3);
    EXPECT_NEAR(a.transform().localPosition().x, 5, 1e-3f) << "half-way back";
    EXPECT_NEAR(b.transform().localPosition().x, 5, 1e-3f) << "half-way through the second run";
    Seconds(0.2);
    EXPECT_EQ(a.transform().localPosition().x, 0) << "a yoyo of two ends where it started";
    // Completion is reported once after the last loop, not once per loop.
    EXPECT_EQ(completed, 1);
    Seconds(10);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, PauseKillAndCompleteOnKill) {
    GameObject& go = Object();
    const TweenHandle h =
        Tween::Move(go.transform(), {10, 0, 0}, 1.0f).OnComplete([this] { ++completed; });
    Seconds(0.2);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    Seconds(0.5);
    // 0.2 s of 1 s played gives 2, and the paused 0.5 s add nothing. Had they counted, the
    // position after the next 0.2 s would be 9 instead of 4.
    EXPECT_NEAR(go.transform().position().x, 2, 1e-3f);
    h.Play();
    Seconds(0.2);
    EXPECT_NEAR(go.transform().position().x, 4, 1e-3f);
    // A plain kill leaves the object where it is and skips the completion callback.
    h.Kill();
    Seconds(1);
    EXPECT_NEAR(go.transform().position().x, 4, 1e-3f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(h.IsActive());
    h.Kill();  // a stale handle does nothing

    Tween::Scale(go.transform(), {3, 3, 3}, 1.0f).OnComplete([this] { ++completed; });
    Seconds(0.1);
    // Killing by target returns how many tweens it ended; the earlier move is already gone, so
    // only the scale counts. The true argument jumps to the end value and runs the callback.
    EXPECT_EQ(Tween::Kill(go.transform(), true), 1);
    EXPECT_EQ(go.transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetOrLinkEndsTheTweenSilently) {
    GameObject& go = Object();
    GameObject& owner = Object();
    Tween::Move(go.transform(), {10, 0, 0}, 1.0f).OnComplete([this] { ++completed; });
    // A delayed call animates no object, so the link is what ties its life to the owner.
    Tween::DelayedCall(0.5f, [this] { ++completed; }).SetLink(owner);
    Seconds(0.2);
    World::Destroy(go);
    World::Destroy(owner);
    // Long enough to pass both end times, so a callback that survived would have fired.
    Seconds(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, CallbacksMayStartTweensAndThePoolGrows) {
    GameObject& go = Object();
    for (int i = 0; i < 100; ++i)
        Tween::DelayedCall(0.1f, [] {});  // more than the 64 slots made
    // The second move starts inside the callback at about 0.1 s and needs another 0.1 s, so 0.3 s
    // covers both.
    Tween::Move(go.transform(), {1, 0, 0}, 0.1f).OnComplete([&go] {
        Tween::Move(go.transform(), {2, 0, 0}, 0.1f);
    });
    EXPECT_EQ(tweens.activeCount(), 101);
    Seconds(0.3);
    EXPECT_EQ(go.transform().position().x, 2);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, ValueSetterMayKillItsOwnTweenAndStartOthers) {
    TweenHandle self;
    float last = 0;
    // The setter reads the handle through a reference, because the handle is assigned only after
    // Value returns.
    self = Tween::Value(0, 1, 1.0f, [&self, &last, this](float v) {
        if (v > 0.3f) {
            self.Kill();
            // The first takes the slot just freed; the rest grow the pool under the setter.
            for (int i = 0; i < 100; ++i)
                Tween::DelayedCall(0.1f, [this] { ++completed; });
        }
        last = v;  // the setter's own state is still there
    });
    Seconds(1);
    // Linear steps of 0.02 first exceed 0.3 at 0.32, and the kill there makes it the last value
    // set.
    EXPECT_NEAR(last, 0.32f, 1e-4f);
    // Exactly 100 also proves the setter did not run again after the kill; another run would have
    // started 100 more.
    EXPECT_EQ(completed, 100);
    EXPECT_EQ(tweens.activeCount(), 0);
}

// Uses a plain TEST so that no tween system exists. The chained SetEase must still work on the
// inactive handle that Move returns.
TEST(TweenWithoutSystem, LogsAndDoesNothing) {
    Runtime rt;
    CapturingLogSink log;
    GameObject& go = GameObject::Create("T");
    const TweenHandle h = Tween::Move(go.transform(), {1, 0, 0}, 0.1f).SetEase(Ease::OutBack);
    rt.RunFrames(10);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log.Contains("no tween system"));
}

TEST_F(TweenTest, TweenAnimationPlaysPausesAndStopsBackToItsStart) {
    GameObject& go = Object();
    TweenAnimation::Settings pulse;
    pulse.property = TweenAnimation::Property::Scale;
    pulse.to = Vector3(2.0f);
    pulse.duration = 0.2f;
    pulse.loops = -1;
    pulse.loopType = LoopType::Yoyo;
    auto& anim = go.AddComponent<TweenAnimation>(pulse);  // plays on enable
    Seconds(0.1);
    EXPECT_NEAR(go.transform().localScale().x, 1.5f, 1e-3f);
    anim.Pause();
    Seconds(0.1);
    EXPECT_NEAR(go.transform().localScale().x, 1.5f, 1e-3f);
    anim.Play();
    // 0.3 s played in all, not counting the pause: 0.2 s up to 2, then half of the way back.
    Seconds(0.2);
    EXPECT_NEAR(go.transform().localScale().x, 1.5f, 1e-3f) << "on its way back";
    go.SetActive(false);
    EXPECT_EQ(go.transform().localScale(), Vector3(1.0f)) << "stopping puts the start back";
    go.SetActive(true);
    // Had the second play started from the 1.5 left at the stop, half-way to 2 would read 1.75.
    Seconds(0.1);
    EXPECT_NEAR(go.transform().localScale().x, 1.5f, 1e-3f) << "and the next play starts clean";
}

}  // namespace
}  // namespace engine
