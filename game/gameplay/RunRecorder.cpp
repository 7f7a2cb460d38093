/*
 * Gathers a run into one ReplayFile and writes it out when the score beats the best held at the
 * start. Begin fills the header and limits, then the hooks registered in Awake feed it: frame
 * start, applied input, clicks and frame end. Entries are stamped with the number of frame times
 * stored so far, which is the index of the frame in progress or about to come. The first buffer to
 * fill stops the recording for good. The player's death fixes the result, while frames go on being
 * recorded until the scene is destroyed.
 */
#include "game/gameplay/RunRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "game/content/GhostSettings.h"
#include "game/gameplay/BestRun.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/state/PersonalBests.h"

namespace game {

void RunRecorder::NoteClick(std::string_view path, bool inUpdate) {
    if (RunRecorder* recorder = Current()) recorder->Click(path, inUpdate);
}

void RunRecorder::Begin(const GhostSettings& settings, ReplayFile header, bool keepReplays) {
    replay_ = std::move(header);
    keepReplays_ = keepReplays;
    path_ = BestRun::Path(replay_.mode, replay_.level);
    // Taken now, as the results record this run's own score as the best when it ends.
    bestAtStart_ = PersonalBests::Get(replay_.mode, replay_.level);
    // These limits are what the later checks compare against, so no push goes past the room
    // reserved below.
    frameCapacity_ = static_cast<size_t>(settings.RecordFrames());
    inputCapacity_ = static_cast<size_t>(settings.inputEvents);
    clickCapacity_ = static_cast<size_t>(settings.clicks);
    screenCapacity_ = static_cast<size_t>(settings.screenChanges);
    sampleCapacity_ = static_cast<size_t>(settings.RecordSamples());
    replay_.frameTimes.reserve(frameCapacity_);
    replay_.inputs.reserve(inputCapacity_);
    replay_.clicks.reserve(clickCapacity_);
    replay_.screens.reserve(screenCapacity_);
    replay_.track.sampleSeconds = settings.sampleSeconds;
    replay_.track.positions.reserve(sampleCapacity_);
    // Inputs already down have no event of their own in the run, so they are stored apart, at
    // frame 0.
    if (engine::InputSystem* input = engine::InputSystem::Current()) {
        std::vector<engine::InputEvent> held;
        input->HeldEvents(held);
        for (const engine::InputEvent& e : held)
            replay_.held.push_back(
                {0, static_cast<uint8_t>(e.kind), e.code, e.value.x, e.value.y, e.value.z});
    }
    // FrameBegins reads the last screen entry without checking for one, so this must come before
    // begun_ is set.
    replay_.screens.push_back({0, engine::Screen::width(), engine::Screen::height()});
    startTime_ = engine::Runtime::Current().clock().time;
    // Set last: until then the hooks, the clicks and the death handler leave the recording alone.
    begun_ = true;
}

double RunRecorder::runTime() const {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    return rt ? rt->clock().time - startTime_ : 0.0;
}

void RunRecorder::Awake() {
    current_ = this;
    runtime_ = &engine::Runtime::Current();
    runtime_->AddSubsystem(hooks_);
    if (engine::InputSystem* input = engine::InputSystem::Current()) input->SetRecorder(&hooks_);
}

void RunRecorder::OnEnable() {
    VX_PlayerHandler::OnPlayerDied.Add(this, &RunRecorder::HandlePlayerDied);
}

void RunRecorder::OnDisable() {
    VX_PlayerHandler::OnPlayerDied.Remove(this, &RunRecorder::HandlePlayerDied);
}

// The runtime and the input system hold pointers to hooks_, a member of this object, so both must
// let go before it is destroyed. The input's recorder is cleared only if it is still this one. If
// the buffers fill after the death, the second write is skipped and the file written at the death
// stays.
void RunRecorder::OnDestroy() {
    if (runtime_) runtime_->RemoveSubsystem(hooks_);
    if (engine::InputSystem* input = engine::InputSystem::Current();
        input && input->recorder() == &hooks_)
        input->SetRecorder(nullptr);
    if (current_.get() == this) current_.reset();
    // The scene ends: the kept replay takes every frame, the results included.
    if (newBest_ && !overflowed_) Keep();
}

void RunRecorder::FrameBegins() {
    // Set ahead of the guard, so that a click's phase is right whatever state the recording is in.
    inFrame_ = true;
    if (!begun_ || overflowed_) return;
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // Begin put the size the run started at first.
    const ReplayFile::Screen& last = replay_.screens.back();
    if (w == last.width && h == last.height) return;
    if (replay_.screens.size() >= screenCapacity_) return Overflow();
    // The frame's time is stored when it ends, so the count is this frame's index: with 10 times
    // stored, the change belongs to frame 10.
    replay_.screens.push_back({static_cast<uint32_t>(replay_.frameTimes.size()), w, h});
}

void RunRecorder::FrameEnds() {
    inFrame_ = false;
    if (!begun_ || overflowed_) return;
    if (replay_.frameTimes.size() >= frameCapacity_) return Overflow();
    engine::Clock& clock = runtime_->clock();
    // Storing the time moves the index on, so whatever comes after this belongs to the next frame.
    replay_.frameTimes.push_back(clock.frameTime);

    const VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (!ended_ && player && controller && controller->gameStarted && !player->gameOver)
        replay_.rideSeconds += clock.deltaTime;
    if (!ended_) Sample(player);
}

// Turns uneven frames into evenly spaced places. The number of places stored serves as the sample
// clock: the next one is due at that number times the step.
void RunRecorder::Sample(const VX_PlayerHandler* player) {
    if (!player) return;
    const engine::Vector3 p = player->transform().position();
    const ReplayFile::Position now{p.x, p.y, p.z};
    const double t = runTime();
    auto& positions = replay_.track.positions;
    const double step = replay_.track.sampleSeconds;
    if (!havePrevious_) {
        // The bike's first frame: the samples up to it are where it appeared.
        havePrevious_ = true;
        previousTime_ = t;
        previous_ = now;
    }
    // Every sample time this frame passed, placed between the last frame's place and
    // this one's.
    while (static_cast<double>(positions.size()) * step <= t + 1e-9) {
        if (positions.size() >= sampleCapacity_) return Overflow();
        const double at = static_cast<double>(positions.size()) * step;
        const double span = t - previousTime_;
        const float k = span > 1e-9
                            ? static_cast<float>(std::clamp((at - previousTime_) / span, 0.0, 1.0))
                            : 1.0f;
        positions.push_back({previous_.x + (now.x - previous_.x) * k,
                             previous_.y + (now.y - previous_.y) * k,
                             previous_.z + (now.z - previous_.z) * k});
    }
    // Moved on even when no sample was due, so that the next blend starts from the latest frame.
    previousTime_ = t;
    previous_ = now;
}

void RunRecorder::Applied(std::span<const engine::InputEvent> events) {
    if (!begun_ || overflowed_) return;
    // A batch that doesn't fit is refused whole, so no frame is left with part of its input.
    if (replay_.inputs.size() + events.size() > inputCapacity_) return Overflow();
    const auto frame = static_cast<uint32_t>(replay_.frameTimes.size());
    for (const engine::InputEvent& e : events)
        replay_.inputs.push_back(
            {frame, static_cast<uint8_t>(e.kind), e.code, e.value.x, e.value.y, e.value.z});
}

void RunRecorder::Click(std::string_view path, bool inUpdate) {
    if (!begun_ || overflowed_) return;
    if (replay_.clicks.size() >= clickCapacity_) return Overflow();
    using Phase = ReplayFile::Click::Phase;
    // A script's click comes between frames headless and at the frame's start in a
    // window; the autopilot's during the updates.
    const Phase phase = inUpdate   ? Phase::InUpdate
                        : inFrame_ ? Phase::FrameStart
                                   : Phase::BeforeFrame;
    replay_.clicks.push_back(
        {static_cast<uint32_t>(replay_.frameTimes.size()), phase, std::string(path)});
}

// The flag is never cleared here, so the warning comes once. What was recorded stays in memory.
void RunRecorder::Overflow() {
    if (overflowed_) return;
    overflowed_ = true;
    engine::Log::Warning("RunRecorder: the run outgrew its recording; it keeps no replay");
}

// The first death after Begin settles the run and later ones are ignored. The last place is
// sampled here because FrameEnds stops sampling once ended_ is set.
void RunRecorder::HandlePlayerDied(VX_PlayerHandler* player) {
    if (ended_ || !begun_) return;
    ended_ = true;
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (player) {
        Sample(player);
        replay_.score = player->score;
        replay_.distance = player->distance;
        replay_.nearMisses = player->nearMisses;
        const bool bombed = controller && controller->mode == VX_GamePlay_Handler::Mode::Bomb &&
                            player->bombHealth <= 0.0f;
        // Completed means that none of the three failures happened: a crash, running out of time
        // or, in bomb mode, bomb health at zero.
        replay_.completed = !player->isCrashedAnimPlayed && !player->isTimeOver && !bombed;
    }
    // Checked after the sample above, which can itself overflow the recording.
    if (!keepReplays_ || overflowed_ || controller == nullptr || controller->playTutorial) return;
    newBest_ = PersonalBests::Beats(static_cast<int>(replay_.score), bestAtStart_);
    // Kept at once, so that a game closed during the results keeps its best run.
    if (newBest_) Keep();
}

// Encodes the whole recording again on each call, so the write at the scene's end replaces the one
// made at the death.
void RunRecorder::Keep() {
    // The write is logged when it fails; the run goes on either way.
    const std::vector<uint8_t> bytes = replay_.Encode();
    engine::AtomicFile::Write(
        path_, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace game
