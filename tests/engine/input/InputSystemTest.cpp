/*
 * Checks how raw key, pointer and axis events become the per-frame state that game code reads
 * through the static Input functions. Events are fed to an InputSystem between frames and show up
 * at the start of the next one, so the tests feed, call Frame and then read. A press and its
 * release fed together are spread over two frames, so that neither is lost to code that polls once
 * a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

struct InputFixture : ::testing::Test {
    // Declared before input, so the Runtime exists when the InputSystem is built and is still
    // there when it is destroyed.
    Runtime rt;
    InputSystem input;
    void Frame() { rt.Tick(1.0 / 60.0); }
};

struct KeyRead {
    bool held, down, up;
};
KeyRead Read(KeyCode k) {
    return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
}

TEST_F(InputFixture, KeyPhasesAcrossFrames) {
    input.KeyDown(KeyCode::Space);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "fed events wait for the frame start";
    Frame();
    KeyRead r = Read(KeyCode::Space);
    EXPECT_TRUE(r.held && r.down && !r.up);
    Frame();
    r = Read(KeyCode::Space);
    EXPECT_TRUE(r.held && !r.down && !r.up);
    input.KeyDown(KeyCode::Space);  // a repeat while held changes nothing
    input.KeyUp(KeyCode::Space);
    Frame();
    r = Read(KeyCode::Space);
    // The release shows in this very frame, which also proves that the repeat was dropped: had it
    // counted as a fresh press, down would read true here and up would have to wait.
    EXPECT_TRUE(!r.held && !r.down && r.up);
    Frame();
    r = Read(KeyCode::Space);
    EXPECT_TRUE(!r.held && !r.down && !r.up);
}

TEST_F(InputFixture, PressAndReleaseBetweenTwoFramesReadsDownOnceAndUpOnce) {
    // Both events arrive before a frame starts. Applied together they would cancel out and the
    // press would never be seen, so the release waits for a later frame.
    input.KeyDown(KeyCode::Escape);
    input.KeyUp(KeyCode::Escape);
    input.KeyDown(KeyCode::A);  // fed after the release: keeps its place behind it
    int downs = 0, ups = 0;
    bool aBeforeEscapeUp = false;
    for (int i = 0; i < 4; ++i) {
        Frame();
        downs += Input::GetKeyDown(KeyCode::Escape);
        ups += Input::GetKeyUp(KeyCode::Escape);
        // Read after ups has been updated, so A may appear in the same frame as the release of
        // Escape but not in an earlier one.
        if (Input::GetKey(KeyCode::A) && ups == 0) aBeforeEscapeUp = true;
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(aBeforeEscapeUp);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(InputFixture, TouchPhasesAndPrimaryPointer) {
    input.PointerDown(0, {10, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));

    input.PointerDown(7, {300, 40});
    input.PointerMove(0, {15, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the last frame: x went from 10 to 15.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second pointer is not a new press";
    EXPECT_EQ(Input::mousePosition(), Vector2(15, 20)) << "follows the earliest held pointer";

    // With no events fed, the touch stays listed but its delta must fall back to zero instead of
    // repeating (5, 0).
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // The release also carries a new position, yet the phase must read Ended and not Moved.
    input.PointerUp(0, {16, 21});
    input.PointerCancel(7);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2) << "lifted pointers are seen for one frame";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    // The pointer that drives the mouse button is the one that was lifted, so the button goes up
    // even though another touch ended in the same frame.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, TapBetweenTwoFramesBeginsThenEnds) {
    input.PointerDown(3, {50, 50});
    // Fed before any frame has seen the press, so the tap takes two frames, Began and then Ended,
    // and is gone in the third.
    input.PointerUp(3, {50, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, ReleaseAllLiftsKeysAndCancelsPointers) {
    input.KeyDown(KeyCode::LeftArrow);
    input.PointerDown(0, {1, 1});
    // Lets the key and the pointer become held first, so that ReleaseAll has something to lift.
    Frame();
    input.ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    ASSERT_EQ(Input::touchCount(), 1);
    // Canceled rather than Ended, so game code can tell a forced release from a finger that was
    // really lifted.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputFixture, TiltGamepadAndAxes) {
    input.SetAcceleration({0.25f, -0.9f, 0.1f});
    input.SetGamepadAxes({0.0f, 0.5f});
    input.KeyDown(KeyCode::LeftArrow);
    input.KeyDown(KeyCode::W);
    Frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0.25f, -0.9f, 0.1f));
    // The pad gives 0 here, so the arrow key alone sets the full -1.
    EXPECT_FLOAT_EQ(Input::GetAxis(InputAxis::Horizontal), -1.0f);
    // W gives 1 and the pad 0.5; their sum of 1.5 is cut to 1.
    EXPECT_FLOAT_EQ(Input::GetAxis(InputAxis::Vertical), 1.0f) << "key and pad clamp to 1";
}

TEST_F(InputFixture, TouchOutOfRangeLogsAndReadsNeutral) {
    CapturingLogSink log;
    // The neutral touch has finger id 0, which a real pointer can have too, so callers must go by
    // touchCount and not by the id.
    EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
    EXPECT_TRUE(log.Contains("no touch at index 2"));
}

// The static reads need no InputSystem; they fall back to released keys, no touches and centred
// axes.
TEST(Input, WithoutAnInputSystemNothingIsPressed) {
    Runtime rt;
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis(InputAxis::Horizontal), 0.0f);
}

TEST(KeyCodeNames, RoundTripAndAliases) {
    // Starts past the value 0 and relies on the codes running up to Count without gaps. Two codes
    // sharing a name would fail here, as the name can lead back to just one of them.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto k = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
    }
    EXPECT_EQ(KeyCodeFromName("space"), KeyCode::Space);
    EXPECT_EQ(KeyCodeFromName("enter"), KeyCode::Return);
    EXPECT_EQ(KeyCodeFromName("1"), KeyCode::Alpha1);
    EXPECT_EQ(KeyCodeFromName("a"), KeyCode::A);
    // An unknown name gives an empty optional rather than a default key.
    EXPECT_FALSE(KeyCodeFromName("Jump").has_value());
}

}  // namespace
}  // namespace engine
