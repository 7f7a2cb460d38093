// ReplayPlayback: plays a recorded run back through the same doors it came in
// by: each frame is given its recorded time, the input events each frame
// applied are fed to the input system just before that frame (the devices'
// own are blocked meanwhile), the drivers' clicks come at the moment of the
// frame they came at (between frames, at its start, or during its updates,
// through ReplayDriver), and headless the screen keeps its recorded size. The
// gameplay scene's ghost area tells it when the run starts and takes the
// run's seed from it, so the traffic comes as it came.
// The app makes one for `--replay FILE` (before the launch starts) and asks it
// for each frame's time; while it lives it is Current().
#pragma once

#include <cstddef>

#include "engine/core/Subsystem.h"
#include "game/state/ReplayFile.h"

namespace game {

class ReplayPlayback final : public engine::Subsystem {
public:
    /// Registers with the current runtime; `windowed`: a window owns the screen's size.
    ReplayPlayback(ReplayFile replay, bool windowed);
    ~ReplayPlayback() override;
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    static ReplayPlayback* Current() { return current_; }

    const ReplayFile& replay() const { return replay_; }

    /// Before the launch's first frame: the screen's size (headless) and what the
    /// input held when the run started.
    void Prepare();
    /// The gameplay scene is being built: the recorded frames start with the next one.
    void RunStarts();
    /// Right before a frame (headless): the clicks that came between frames.
    void BeforeTick();
    /// The time of the frame about to run (`fallback` before the run or after its end).
    double FrameTime(double fallback) const;
    /// Every recorded frame has run.
    bool finished() const { return started_ && frame_ >= replay_.frameTimes.size(); }
    /// The clicks that came during this frame's updates (ReplayDriver calls it from its
    /// place in the update order, where the autopilot made them).
    void ClicksInUpdate();

    void BeginFrame() override;
    void EndFrame() override;

private:
    void FeedInputs();
    void Clicks(ReplayFile::Click::Phase phase);

    static inline ReplayPlayback* current_ = nullptr;

    ReplayFile replay_;
    bool windowed_;
    bool started_ = false;
    bool beforeTickCalled_ = false;
    size_t frame_ = 0;
    size_t nextInput_ = 0;
    size_t nextClick_ = 0;
    size_t nextScreen_ = 0;
};

}  // namespace game
