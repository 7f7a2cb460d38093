// SWManager: the spin wheel of the main menu's wheel panel. It lays the
// wheel's elements out on a circle or ellipse (element 0 at the top, the
// others clockwise), spins the wheel with a random impulse that friction
// slows, notices when it has stopped, and pays the element nearest the win
// marker: the number printed on it times 100 coins, with the time of the win
// kept for the wheel's cooldown. It finds its parts by name ("SWDebugText",
// "SWButton", "SWWinBar") and its elements by the tag "SWElement". The reward
// panels of the main menu build it.
//
// One spin per press and one payout per spin: a press while the wheel turns,
// or once the spins of this visit are used up, does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SWManager : public engine::Behaviour {
public:
    static constexpr const char* kElementTag = "SWElement";

    int32_t numOfDraws = 2;
    float impulse = 10.0f;
    float friction = 1.0f;
    bool randomImpulse = true;
    float variation = 4.0f;
    bool activate = false;
    engine::Vector3 speed{0.0f};
    float rotationSpeed = 10.0f;
    engine::Ref<engine::GameObject> winner;
    engine::Vector3 centerPos{0.0f};
    /// The element templates (hidden objects built from prefabs), in order around the wheel.
    std::vector<engine::Ref<engine::GameObject>> drawElements;
    engine::Ref<engine::GameObject> go;
    float radiusX = 0.0f;
    float radiusY = 0.0f;
    bool isCircular = false;
    bool vertical = true;
    engine::Ref<engine::Text> claimText;
    engine::Ref<engine::GameObject> spinPanelBackBtn;
    engine::Ref<engine::GameObject> claimPanel;
    engine::Vector3 pointPos{0.0f};
    float timer = 0.0f;
    engine::Ref<engine::Button> SpinButton;
    engine::Ref<engine::GameObject> SendMessageGO;

    void Start() override;
    void Update() override;

    /// The spin button's click.
    void Spin();
    /// Pays `rewardAmount` coins, shows the claim panel, starts the cooldown and
    /// schedules the wheel's reminder.
    void AssignReward(int64_t rewardAmount);
    /// The element tagged "SWElement" nearest to `marker`; null when there is none.
    static engine::GameObject* NearestElement(const engine::GameObject& marker);

    /// From the press until the winner has been paid.
    bool spinning() const { return activate || checking_; }

private:
    void LayOut();
    engine::Sequence WinnerCheck();
    /// The wheel's turn as the winner check compares it: the z component of its
    /// rotation to the nearest 1/2000.
    double RoundedTurn() const;
    /// What the wheel turns about: the axis the player looks along.
    engine::Vector3 ViewingAxis() const;

    bool checking_ = false;
};

}  // namespace game
