/*
 * Runs an animator frame by frame and checks its state, the time spent there and the pose it
 * writes to the transform. Triggers and bools are set first and frames are run before the state is
 * read, since transitions are taken as the animator updates. The tests share one two-state setup
 * and add their own transitions to it.
 */
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Animator.h"

namespace engine {
namespace {

// Each frame is 0.02 s, so 25 frames are half a second.
constexpr double kFps = 50.0;

/// A camera-like animator: idle, and a one-second crash that drops and tilts it.
Animator& MakeCameraAnimator(GameObject& go) {
    auto& anim = go.AddComponent<Animator>();
    // The first state added is the one the animator starts in.
    anim.AddState("Idle", AnimationClip("Idle"));
    AnimationClip crash("Crash");
    crash.AddPositionKey(0, {0, 1, 0}).AddPositionKey(1, {0, 0, 2}).AddRotationKey(0, {0, 0, 0});
    crash.AddRotationKey(1, {0, 0, 30});
    anim.AddState("Crash", crash);
    anim.AddTriggerTransition("Crashed", "Crash");
    return anim;
}

TEST(Animator, TriggerPlaysItsClipToTheEnd) {
    Runtime rt;
    GameObject& cam = GameObject::Create({.name = "Camera", .position = {0, 1, 0}});
    Animator& anim = MakeCameraAnimator(cam);
    rt.RunFrames(5, kFps);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_EQ(cam.transform().localPosition(), Vector3(0, 1, 0))
        << "a state without keys holds still";

    anim.SetTrigger("Crashed");
    rt.RunFrames(25, kFps);
    EXPECT_EQ(anim.currentState(), "Crash");
    EXPECT_NEAR(anim.stateTime(), 0.5f, 1e-4f);
    // Halfway between the keys: y falls from 1 to 0.5, z rises from 0 to 1, and the tilt is 15 of
    // 30 degrees.
    EXPECT_NEAR(Vec3::Distance(cam.transform().localPosition(), {0, 0.5f, 1}), 0, 1e-4f);
    EXPECT_NEAR(cam.transform().localEulerAngles().z, 15, 1e-3f);

    // That makes 1.5 s in a one-second clip: the pose stays on the last key while stateTime keeps
    // counting.
    rt.RunFrames(50, kFps);
    EXPECT_TRUE(anim.finished());
    EXPECT_EQ(cam.transform().localPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(anim.currentState(), "Crash") << "the trigger was used up, not fired again";
    EXPECT_NEAR(anim.stateTime(), 1.5f, 1e-4f);
}

TEST(Animator, BoolParameterSpeedAndUnscaledTime) {
    Runtime rt;
    GameObject& go = GameObject::Create("Needle");
    Animator& anim = MakeCameraAnimator(go);
    anim.AddBoolTransition("Calm", true, "Idle");
    anim.AddBoolTransition("Calm", false, "Crash");
    // Calm stays false for all 25 frames, so the transition must not restart Crash each frame, or
    // it would never finish.
    anim.SetBool("Calm", false);
    anim.SetSpeed(2);
    anim.SetUnscaledTime(true);
    // With game time stopped, only an animator on unscaled time still moves.
    Time::SetTimeScale(0);
    rt.RunFrames(25, kFps);
    EXPECT_EQ(anim.currentState(), "Crash");
    EXPECT_TRUE(anim.finished()) << "half a second at double speed";
    anim.SetBool("Calm", true);
    rt.RunFrames(1, kFps);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_TRUE(anim.GetBool("Calm"));
}

TEST(Animator, UnknownStateIsLogged) {
    Runtime rt;
    CapturingLogSink log;
    GameObject& go = GameObject::Create("Camera");
    Animator& anim = MakeCameraAnimator(go);
    anim.Play("Spin");
    EXPECT_TRUE(log.Contains("no state \"Spin\""));
    anim.AddTriggerTransition("Jump", "Air");
    // The target doesn't exist, so firing the trigger logs an error and leaves the current state
    // in place.
    anim.SetTrigger("Jump");
    rt.RunFrames(1, kFps);
    EXPECT_TRUE(log.Contains("no state \"Air\""));
    EXPECT_EQ(anim.currentState(), "Idle");
}

}  // namespace
}  // namespace engine
