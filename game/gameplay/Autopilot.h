// Autopilot: rides a run as a decent player would, through the same input the
// command-line script feeds (keys and a finger on the HUD's horn button fed to
// the input system, clicks on its panels): full throttle, steering into the free
// gaps between and beside the traffic so that it passes close enough for near
// misses, easing off and braking when boxed in, sounding the horn to clear the
// lane ahead. It taps the controls the tutorial asks for, picks the on-screen
// buttons when asked for a control scheme, declines a revive offer (it cannot
// watch an advert) and reports finished once the results screen has settled
// the run. It lives across scene loads: a new run (Next, RESTART) finds it
// riding again. The app adds it for `--autopilot`; benchmarks, soak runs and the
// balance simulator use it too. Its skill makes it a weaker or a stronger rider.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class VX_PlayerHandler;
class VX_TrafficPooling_Manager;

class Autopilot : public engine::Behaviour {
public:
    /// The current run has ended and its end sequence has stored what it stores.
    bool finished() const { return finished_; }
    /// Runs it has seen end, this one included.
    int runsFinished() const { return runsFinished_; }
    /// Seconds (real time) the results may take to come up before the run counts as done.
    float resultsWait = 12.0f;
    /// How well it rides, 0 to 1: a weaker rider reacts later (up to 0.3 s), leaves the
    /// traffic more room and lifts and brakes earlier; a stronger one passes closer and
    /// brakes later. 0.5 is the autopilot's own riding.
    float skill = kDefaultSkill;
    static constexpr float kDefaultSkill = 0.5f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Obstacle {
        float left, right, rearZ, frontZ, speedZ;
    };
    struct Track {
        float x;
        float timeToContact;
    };

    void Drive(const VX_PlayerHandler& player);
    void GatherObstacles(const VX_TrafficPooling_Manager& pool);
    /// Seconds until the bike at `x` meets traffic ahead (8 when clear); `decel` gets the
    /// braking it would take to stop in time.
    float TimeToContact(float x, float bikeZ, float bikeSpeed, float* decel = nullptr) const;
    bool SideIsClear(float fromX, float toX, float bikeZ, float bikeSpeed) const;
    void Hold(engine::KeyCode key, bool held);
    void Horn(bool held);
    /// Fires the nitrous and the turbo the bike has ready while the road ahead is clear.
    void Boost(const VX_PlayerHandler& player);
    void ReleaseAll();
    /// In the tutorial run, taps the control the shown step asks for.
    void FollowTutorial();
    /// Clicks the panel's button of that name (at most once a second).
    void Press(engine::GameObject& panel, std::string_view button, std::string& path);

    /// Forgets the last run's end and its track when a new run's bike appears.
    void FollowRun(VX_PlayerHandler& player);

    std::vector<Obstacle> obstacles_;
    std::vector<Track> tracks_;
    engine::Ref<engine::RectTransform> hornButton_;
    engine::Ref<VX_PlayerHandler> ridden_;
    std::string declinePath_;
    std::string choosePath_;
    bool keys_[4] = {false, false, false, false};  // throttle, brake, left, right
    bool horn_ = false;
    int targetTrack_ = -1;
    /// A weaker rider decides again only after its reaction time (scaled seconds).
    float nextDecision_ = -1.0f;
    float endedAt_ = -1.0f;
    float pressedAt_ = -1.0f;
    bool finished_ = false;
    int runsFinished_ = 0;
};

}  // namespace game
