#include "game/gameplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/RunRecorder.h"
#include "game/gameplay/TutorialHandlerScript.h"
#include "game/gameplay/VX_GameOver_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_Horn_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/BikeTuning.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

enum KeySlot { kThrottle, kBrake, kLeft, kRight };
constexpr engine::KeyCode kKeys[4] = {engine::KeyCode::W, engine::KeyCode::S, engine::KeyCode::A,
                                      engine::KeyCode::D};

// The bike's half width and the room it leaves a vehicle it passes.
constexpr float kBikeHalfWidth = 0.45f;
constexpr float kPassingRoom = 0.2f;
// How far ahead traffic matters, and how long a clear run counts at most.
constexpr float kLookAhead = 160.0f;
constexpr float kClear = 8.0f;
// It lets go of the throttle below this time to contact or once stopping behind
// the vehicle ahead would take this much braking (m/s²), and brakes beyond that.
constexpr float kEaseOff = 1.6f;
constexpr float kEaseOffDecel = 2.0f;
constexpr float kBrakeDecel = 3.5f;
constexpr float kSlowest = 4.0f;  // m/s
constexpr float kHornWithin = 2.5f;
// Sideways speed the steering reaches for when it changes track.
constexpr float kSidewaysSpeed = 4.0f;
// The pointer id of the finger on the horn button (script pointers count from 1000).
constexpr int kHornPointer = 900;
// Seconds of reaction per unit of skill below the autopilot's own (0.3 s at skill 0).
constexpr float kSlowestReaction = 0.6f;

// The skill's scale of a margin the autopilot keeps: 1 at its own skill (0.5), so
// its riding is exactly what it always was; more for a weaker rider, less for a
// stronger one (`wider`), or the other way round.
float Margin(float skill, bool wider) {
    return wider ? 1.5f - skill : 0.5f + skill;
}

engine::GameObject* FindChild(engine::Transform& parent, std::string_view name) {
    for (engine::Transform* child : parent.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (engine::GameObject* found = FindChild(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void Autopilot::Start() {
    obstacles_.reserve(256);
    tracks_.reserve(32);
}

void Autopilot::OnDisable() {
    ReleaseAll();
}

void Autopilot::FollowRun(VX_PlayerHandler& player) {
    if (ridden_.get() == &player) return;
    ridden_ = player;
    finished_ = false;
    endedAt_ = -1.0f;
    targetTrack_ = -1;
    nextDecision_ = -1.0f;
}

void Autopilot::Update() {
    VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (!player || !controller) return;
    FollowRun(*player);
    if (finished_) return;
    const float now = engine::Time::realtimeSinceStartup();

    if (player->gameOver) {
        ReleaseAll();
        if (endedAt_ < 0.0f) endedAt_ = now;
        const auto* results = engine::World::FindObjectOfType<VX_GameOver_Handler>(true);
        const bool shown = results && results->Panal && results->Panal->activeInHierarchy();
        if (shown || now - endedAt_ > resultsWait) {
            finished_ = true;
            ++runsFinished_;
        }
        return;
    }
    if (controller->rewardedPanal && controller->rewardedPanal->activeInHierarchy()) {
        ReleaseAll();
        Press(*controller->rewardedPanal, "No", declinePath_);
        return;
    }
    if (controller->ChooseControlPanel && controller->ChooseControlPanel->activeInHierarchy()) {
        Press(*controller->ChooseControlPanel, "Buttons", choosePath_);
        return;
    }
    if (controller->playTutorial) FollowTutorial();
    if (!controller->gameStarted || engine::Time::timeScale() <= 0.0f) {
        Hold(kKeys[kLeft], false);
        Hold(kKeys[kRight], false);
        Hold(kKeys[kBrake], false);
        Hold(kKeys[kThrottle], true);
        Horn(false);
        return;
    }
    Drive(*player);
    Boost(*player);
}

void Autopilot::GatherObstacles(const VX_TrafficPooling_Manager& pool) {
    obstacles_.clear();
    auto laneX = [&](int lane, float fallback) {
        if (lane < 0 || lane >= static_cast<int>(pool.lines.size())) return fallback;
        const engine::Transform* marker = pool.lines[static_cast<size_t>(lane)].get();
        return marker ? marker->position().x : fallback;
    };
    for (const auto& ref : pool._trafficCars) {
        const VX_TrafficCar_Handler* car = ref.get();
        if (!car || !car->gameObject().activeInHierarchy() || !car->bodyCollider) continue;
        const engine::Bounds b = car->bodyCollider->bounds();
        Obstacle o{b.min().x, b.max().x, b.min().z, b.max().z,
                   car->rigid ? car->rigid->velocity().z : 0.0f};
        // A vehicle showing its indicator already counts in the lane it is heading for.
        using Lines = VX_TrafficCar_Handler::ChangingLines;
        if (car->changingLines == Lines::Left)
            o.left = std::min(o.left, laneX(car->currentLine - 1, b.center.x) - b.extents.x);
        if (car->changingLines == Lines::Right)
            o.right = std::max(o.right, laneX(car->currentLine + 1, b.center.x) + b.extents.x);
        if (obstacles_.size() < obstacles_.capacity()) obstacles_.push_back(o);
    }
}

float Autopilot::TimeToContact(float x, float bikeZ, float bikeSpeed, float* decel) const {
    float best = kClear;
    float hardest = 0.0f;
    for (const Obstacle& o : obstacles_) {
        if (o.frontZ < bikeZ - 1.0f || o.rearZ > bikeZ + kLookAhead) continue;
        // Tracks keep some room from the traffic; braking is only for what is really in
        // the way, and only for traffic going the bike's way (braking does not help
        // against an oncoming vehicle).
        const float room = kPassingRoom * Margin(skill, true);
        const bool inTrack =
            o.right > x - kBikeHalfWidth - room && o.left < x + kBikeHalfWidth + room;
        const bool inWay = o.right > x - kBikeHalfWidth && o.left < x + kBikeHalfWidth;
        if (!inTrack) continue;
        const float gap = o.rearZ - (bikeZ + 1.2f);
        const float closing = bikeSpeed - o.speedZ;
        if (gap <= 0.0f) {
            best = 0.0f;
        } else if (closing > 0.1f) {
            best = std::min(best, gap / closing);
        }
        if (inWay && o.speedZ >= 0.0f && closing > 0.1f) {
            // The braking it takes to stop closing before the gap (less a metre) is gone.
            hardest = std::max(hardest, closing * closing / (2.0f * std::max(gap - 1.0f, 0.1f)));
        }
    }
    if (decel) *decel = hardest;
    return best;
}

bool Autopilot::SideIsClear(float fromX, float toX, float bikeZ, float bikeSpeed) const {
    const float room = kPassingRoom * Margin(skill, true);
    const float lo = std::min(fromX, toX) - kBikeHalfWidth - room;
    const float hi = std::max(fromX, toX) + kBikeHalfWidth + room;
    // The move across takes this long; whatever the bike closes on meanwhile is in the way.
    const float crossing = std::fabs(toX - fromX) / kSidewaysSpeed + 0.4f;
    for (const Obstacle& o : obstacles_) {
        if (o.right <= lo || o.left >= hi) continue;
        const float closing = std::max(bikeSpeed - o.speedZ, 0.0f);
        if (o.frontZ < bikeZ - 3.0f || o.rearZ > bikeZ + 3.0f + closing * crossing) continue;
        return false;
    }
    return true;
}

void Autopilot::Drive(const VX_PlayerHandler& player) {
    const float reaction = std::max(0.5f - skill, 0.0f) * kSlowestReaction;
    if (reaction > 0.0f) {
        // Between decisions the keys stay as they were.
        const float now = engine::Time::time();
        if (nextDecision_ >= 0.0f && now < nextDecision_) return;
        nextDecision_ = now + reaction;
    }
    const engine::Vector3 p = player.transform().position();
    const engine::Vector3 v = player.rigid ? player.rigid->velocity() : engine::Vector3(0.0f);
    const VX_TrafficPooling_Manager* pool = VX_TrafficPooling_Manager::Instance();
    if (pool) {
        GatherObstacles(*pool);
    } else {
        obstacles_.clear();
    }

    // The tracks a rider can hold: every lane's middle and the gaps between lanes,
    // where passing traffic counts as a near miss.
    tracks_.clear();
    if (pool) {
        for (size_t i = 0; i < pool->lines.size() && tracks_.size() + 2 <= tracks_.capacity();
             ++i) {
            const engine::Transform* lane = pool->lines[i].get();
            if (!lane) continue;
            const float x = lane->position().x;
            if (!tracks_.empty()) tracks_.push_back({(tracks_.back().x + x) * 0.5f, 0.0f});
            tracks_.push_back({x, 0.0f});
        }
    }
    if (tracks_.empty()) tracks_.push_back({0.0f, 0.0f});

    // From the track nearest the bike it moves at most two tracks (one lane) at a time.
    int nearest = 0;
    for (size_t i = 1; i < tracks_.size(); ++i) {
        if (std::fabs(tracks_[i].x - p.x) <
            std::fabs(tracks_[static_cast<size_t>(nearest)].x - p.x))
            nearest = static_cast<int>(i);
    }
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    const bool twoWay = controller && controller->mode == VX_GamePlay_Handler::Mode::TwoWay;
    int best = -1;
    float bestScore = -1.0e9f;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        t.timeToContact = TimeToContact(t.x, p.z, v.z);
        const int index = static_cast<int>(i);
        if (std::abs(index - nearest) > 2) continue;
        if (index != targetTrack_ && !SideIsClear(p.x, t.x, p.z, v.z)) continue;
        float score = t.timeToContact - std::fabs(t.x - p.x) * 0.1f;
        if (index == targetTrack_) score += 0.75f;
        if (i % 2 == 1) score += 0.3f;             // between lanes: the near misses are there
        if (twoWay && t.x <= 0.0f) score -= 3.0f;  // the oncoming half only when it must
        if (score > bestScore) {
            bestScore = score;
            best = index;
        }
    }
    if (best < 0) best = nearest;
    targetTrack_ = best;
    const Track& target = tracks_[static_cast<size_t>(best)];

    // Steer for a sideways speed that closes the gap to the track, and no more.
    const float wanted = engine::Mathf::Clamp((target.x - p.x) * 3.0f, -kSidewaysSpeed * 1.5f,
                                              kSidewaysSpeed * 1.5f);
    Hold(kKeys[kRight], v.x < wanted - 0.2f);
    Hold(kKeys[kLeft], v.x > wanted + 0.2f);

    float decel = 0.0f;
    const float here = TimeToContact(p.x, p.z, v.z, &decel);
    const float danger = std::min(here, target.timeToContact);
    const float easeOff = kEaseOff * Margin(skill, true);
    const float late = Margin(skill, false);
    Hold(kKeys[kThrottle], danger > easeOff && decel < kEaseOffDecel * late);
    // Never down to a crawl: the stuck check puts a bike slower than 5 km/h back on the road.
    Hold(kKeys[kBrake], decel > kBrakeDecel * late && v.z > kSlowest);
    Horn(here < kHornWithin && target.timeToContact < kHornWithin);
}

void Autopilot::Hold(engine::KeyCode key, bool held) {
    const int slot =
        static_cast<int>(std::find(std::begin(kKeys), std::end(kKeys), key) - std::begin(kKeys));
    if (slot >= 4 || keys_[slot] == held) return;
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    keys_[slot] = held;
    if (held) {
        input->KeyDown(key);
    } else {
        input->KeyUp(key);
    }
}

void Autopilot::Horn(bool held) {
    if (horn_ == held) return;
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    if (!hornButton_) {
        const auto* button = engine::World::FindObjectOfType<VX_Horn_Handler>(true);
        if (!button) return;
        hornButton_ = button->GetComponent<engine::RectTransform>();
    }
    const engine::RectTransform* button = hornButton_.get();
    if (!button || (held && !button->gameObject().activeInHierarchy())) return;
    // A finger on the button, as a player's would be.
    horn_ = held;
    if (held) {
        input->PointerDown(kHornPointer, button->screenRect().center());
    } else {
        input->PointerUp(kHornPointer, button->screenRect().center());
    }
}

void Autopilot::Boost(const VX_PlayerHandler& player) {
    const sdk::BikeController* bike = player.carController.get();
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!bike || !input || !keys_[kThrottle] || targetTrack_ < 0 ||
        targetTrack_ >= static_cast<int>(tracks_.size()))
        return;
    const bool nos = bike->nos().ready();
    const bool turbo = bike->turbo().ready();
    if (!nos && !turbo) return;
    // Only with nothing to meet, in the bike's track or the one it heads for, for as
    // long as a clear road counts at the speed it has before the boost.
    const engine::Vector3 p = player.transform().position();
    const float speed = player.rigid ? player.rigid->velocity().z : 0.0f;
    if (TimeToContact(p.x, p.z, speed) < kClear ||
        tracks_[static_cast<size_t>(targetTrack_)].timeToContact < kClear)
        return;
    // A tap of the boost's key, as a player gives it: down for one frame, then up.
    const sdk::BikeTuning& keys = sdk::VehiclePhysics::CurrentTuning();
    for (const auto& [ready, key] :
         {std::pair{nos, keys.nosKey}, std::pair{turbo, keys.turboKey}}) {
        if (!ready) continue;
        input->KeyDown(key);
        input->KeyUp(key);
    }
}

void Autopilot::ReleaseAll() {
    for (engine::KeyCode key : kKeys)
        Hold(key, false);
    Horn(false);
}

void Autopilot::FollowTutorial() {
    const TutorialHandlerScript* tutorial = TutorialHandlerScript::Instance.get();
    if (!tutorial || !tutorial->isActiveAndEnabled()) return;
    const int step = tutorial->currentTutorial;
    if (step < 0 || step >= static_cast<int>(tutorial->tutorialComponents.size())) return;
    const TutorailComponents& shown = tutorial->tutorialComponents[static_cast<size_t>(step)];
    // The step asks for its control once its pointer shows; a player taps it then.
    if (!shown.tutorialButton || !shown.tutorialButtonPointer ||
        !shown.tutorialButtonPointer->activeInHierarchy())
        return;
    const float now = engine::Time::realtimeSinceStartup();
    if (pressedAt_ >= 0.0f && now - pressedAt_ < 1.0f) return;
    engine::UISystem* ui = engine::UISystem::Current();
    if (!ui || !shown.tutorialButton->gameObject().activeInHierarchy()) return;
    pressedAt_ = now;
    if (ui->Click(shown.tutorialButton->gameObject()))
        RunRecorder::NoteClick(shown.tutorialButton->gameObject().path(), /*inUpdate=*/true);
}

void Autopilot::Press(engine::GameObject& panel, std::string_view button, std::string& path) {
    const float now = engine::Time::realtimeSinceStartup();
    if (pressedAt_ >= 0.0f && now - pressedAt_ < 1.0f) return;
    engine::UISystem* ui = engine::UISystem::Current();
    if (!ui) return;
    if (path.empty()) {
        if (engine::GameObject* found = FindChild(panel.transform(), button)) path = found->path();
    }
    if (path.empty()) return;
    pressedAt_ = now;
    if (ui->ClickPath(path)) RunRecorder::NoteClick(path, /*inUpdate=*/true);
}

}  // namespace game
