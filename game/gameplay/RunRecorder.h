// RunRecorder: records the run of the gameplay scene it is made in, so that it
// can be replayed and raced as a ghost. From the run's start (the scene's
// build, after the scene reseeded the game's random source) it keeps every
// frame's time, the input events each frame applied, the clicks the drivers
// made (the script, the autopilot), the screen's size and the bike's place
// every sample; its buffers are reserved when it is made, so a frame never
// allocates (a run that outgrows them keeps no replay). When the run ends with
// a new personal best for its mode and level, the replay goes to the data
// dir's replays/, and again with every frame when the scene ends.
// The gameplay scene's ghost area makes it; the autopilot and the app's script
// target tell it of their clicks; the run's report reads its riding time.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputRecorder.h"
#include "game/state/ReplayFile.h"

namespace engine {
class Runtime;
}

namespace game {

struct GhostSettings;
class VX_PlayerHandler;

class RunRecorder : public engine::Behaviour {
public:
    /// The recorder of the run being ridden, if any.
    static RunRecorder* Current() { return current_.get(); }

    /// A driver clicked the button at `path`: `inUpdate` when the click came during the
    /// frame's updates (the autopilot); otherwise it came before them (a script).
    static void NoteClick(std::string_view path, bool inUpdate);

    /// Sets the run up before the scene wakes: what it records (and reserves room for),
    /// the run's seed and choices, the stored settings it started with. `keepReplays`
    /// is off while a replay plays (it writes nothing).
    void Begin(const GhostSettings& settings, ReplayFile header, bool keepReplays);
    /// The ghost this run races (kept in its replay).
    void SetGhost(const ReplayFile::Track& ghost) { replay_.ghost = ghost; }

    /// Scaled seconds from the go to the run's end (so far, while it rides).
    float rideSeconds() const { return replay_.rideSeconds; }
    /// The run's time so far: scaled seconds since its start.
    double runTime() const;
    /// The run ended with a new best for its mode and level, and its replay is kept.
    bool keptAsBest() const { return newBest_; }
    /// The recording outgrew its buffers: it records no more and keeps no replay.
    bool overflowed() const { return overflowed_; }
    const ReplayFile& recording() const { return replay_; }
    /// Where the replay of this run's mode and level goes.
    const std::filesystem::path& replayPath() const { return path_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The frame's hooks and the input's: a part of the recorder the runtime and the
    // input system call.
    class Hooks final : public engine::Subsystem, public engine::InputRecorder {
    public:
        explicit Hooks(RunRecorder& owner) : owner_(owner) {}
        void BeginFrame() override { owner_.FrameBegins(); }
        void EndFrame() override { owner_.FrameEnds(); }
        void InputApplied(std::span<const engine::InputEvent> events) override {
            owner_.Applied(events);
        }

    private:
        RunRecorder& owner_;
    };

    void FrameBegins();
    void FrameEnds();
    void Applied(std::span<const engine::InputEvent> events);
    void Click(std::string_view path, bool inUpdate);
    void Sample(const VX_PlayerHandler* player);
    void HandlePlayerDied(VX_PlayerHandler* player);
    void Overflow();
    void Keep();

    static inline engine::Ref<RunRecorder> current_;

    Hooks hooks_{*this};
    engine::Runtime* runtime_ = nullptr;
    ReplayFile replay_;
    std::filesystem::path path_;
    size_t frameCapacity_ = 0;
    size_t inputCapacity_ = 0;
    size_t clickCapacity_ = 0;
    size_t screenCapacity_ = 0;
    size_t sampleCapacity_ = 0;
    double startTime_ = 0.0;
    bool keepReplays_ = false;
    bool begun_ = false;
    bool inFrame_ = false;
    bool ended_ = false;
    int bestAtStart_ = 0;
    bool newBest_ = false;
    bool overflowed_ = false;
    // The bike's place at the end of the last frame, for the samples between frames.
    bool havePrevious_ = false;
    double previousTime_ = 0.0;
    ReplayFile::Position previous_;
};

}  // namespace game
