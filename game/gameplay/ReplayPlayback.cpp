/*
 * Feeds a recorded run back into the engine by frame number. Prepare blocks live input and
 * restores what was held, RunStarts begins counting at frame 0, and EndFrame moves the count on.
 * Inputs, clicks and screen sizes each have a cursor that only moves forward, so their lists must
 * be in frame order. Before RunStarts the frame hooks do nothing.
 */
#include "game/gameplay/ReplayPlayback.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"

namespace game {
namespace {

engine::InputEvent EventOf(const ReplayFile::Input& in) {
    return {static_cast<engine::InputEvent::Kind>(in.kind), in.code, {in.x, in.y, in.z}};
}

}  // namespace

ReplayPlayback::ReplayPlayback(ReplayFile replay, bool windowed)
    : replay_(std::move(replay)), windowed_(windowed) {
    current_ = this;
    engine::Runtime::Current().AddSubsystem(*this);
}

ReplayPlayback::~ReplayPlayback() {
    // The runtime may already be gone by now, so it is asked for without assuming it. Live input
    // is given back as well.
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) rt->RemoveSubsystem(*this);
    if (engine::InputSystem* input = engine::InputSystem::Current())
        input->SetLiveInputBlocked(false);
    if (current_ == this) current_ = nullptr;
}

void ReplayPlayback::Prepare() {
    if (!windowed_ && !replay_.screens.empty())
        engine::Screen::SetSize(replay_.screens.front().width, replay_.screens.front().height);
    // The first size is dealt with here, so FeedInputs goes on from the second.
    nextScreen_ = replay_.screens.empty() ? 0 : 1;
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    // The recorded events are the only input: a key pressed in the window meanwhile
    // would ride another run.
    input->SetLiveInputBlocked(true);
    for (const ReplayFile::Input& held : replay_.held)
        input->Feed(EventOf(held));
}

void ReplayPlayback::RunStarts() {
    started_ = true;
    frame_ = 0;
    FeedInputs();
}

void ReplayPlayback::FeedInputs() {
    engine::InputSystem* input = engine::InputSystem::Current();
    while (nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame <= frame_) {
        // Events of earlier frames are stepped over without being fed; only those of exactly this
        // frame count.
        if (input && replay_.inputs[nextInput_].frame == frame_)
            input->Feed(EventOf(replay_.inputs[nextInput_]));
        ++nextInput_;
    }
    if (windowed_) return;
    while (nextScreen_ < replay_.screens.size() && replay_.screens[nextScreen_].frame <= frame_) {
        const ReplayFile::Screen& s = replay_.screens[nextScreen_++];
        engine::Screen::SetSize(s.width, s.height);
    }
}

void ReplayPlayback::Clicks(ReplayFile::Click::Phase phase) {
    engine::UISystem* ui = engine::UISystem::Current();
    while (nextClick_ < replay_.clicks.size()) {
        const ReplayFile::Click& c = replay_.clicks[nextClick_];
        // Stops at the first click of another frame or phase. A click left over from an earlier
        // frame would therefore block all later ones, which is why EndFrame clears them out.
        if (c.frame != frame_ || c.phase != phase) return;
        ++nextClick_;
        if (ui) ui->ClickPath(c.path);
    }
}

void ReplayPlayback::BeforeTick() {
    if (!started_ || finished()) return;
    beforeTickCalled_ = true;
    Clicks(ReplayFile::Click::Phase::BeforeFrame);
}

double ReplayPlayback::FrameTime(double fallback) const {
    // Recorded frame times make the run advance in the same steps; outside the recording the
    // caller's own value is used.
    return started_ && frame_ < replay_.frameTimes.size() ? replay_.frameTimes[frame_] : fallback;
}

void ReplayPlayback::BeginFrame() {
    if (!started_ || finished()) return;
    // In a window nothing runs between frames: a script's clicks from there come now.
    if (!beforeTickCalled_) Clicks(ReplayFile::Click::Phase::BeforeFrame);
    // Reset for each frame, so the clicks from before the frame are made here only if BeforeTick
    // did not come first.
    beforeTickCalled_ = false;
    Clicks(ReplayFile::Click::Phase::FrameStart);
}

void ReplayPlayback::ClicksInUpdate() {
    if (!started_ || finished()) return;
    Clicks(ReplayFile::Click::Phase::InUpdate);
}

void ReplayPlayback::EndFrame() {
    if (!started_ || finished()) return;
    // A click the frame did not reach (its button was gone) is dropped with its frame.
    while (nextClick_ < replay_.clicks.size() && replay_.clicks[nextClick_].frame <= frame_)
        ++nextClick_;
    ++frame_;
    // Runs after the count has moved on, so the next frame's events are in place before it begins.
    FeedInputs();
    if (finished() && windowed_) engine::Application::Quit();
}

}  // namespace game
