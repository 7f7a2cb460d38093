// RewardPanels: fills the main menu's daily-reward, spin-wheel and prize
// panels and locks the button that leads to the wheel, from the reward data and
// the places in assets/rewards.json:
//   - the seven days as cards (name, coins, gems, a highlight behind the day
//     that can be claimed, CLAIMED on the days done), the countdown, the coins
//     that fly during the hand-out, and the SevenDayBonusReward that runs them;
//     under them the ride bonus (the DailyBonusHandler's day: its points, claimed
//     by riding, and the points so far);
//   - the wheel: a rim, one coloured segment per prize with dividers, the prize
//     labels laid out by SWManager, a hub, the marker above it, SPIN and the
//     result line; the prize panel with what was won and COLLECT;
//   - the cooldown on the wheel's button (CoolDownTimer with its time left).
// The host says where each part goes, so the menu scene (and the tests' own
// scene) hand over their panels.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class CoolDownTimer;
class DailyBonusHandler;
class RewardsData;
class SWManager;
class SevenDayBonusReward;

class RewardPanels {
public:
    struct DailyHost {
        /// The panel that opens by itself once per launch.
        engine::GameObject* panel = nullptr;
        /// Where the cards go (the panel's content).
        engine::Transform* content = nullptr;
        /// The panel's way out, hidden during a hand-out.
        engine::GameObject* closeButton = nullptr;
        /// An object that stays active with the menu: the reward's component lives there.
        engine::GameObject* owner = nullptr;
    };
    struct WheelHost {
        engine::Transform* content = nullptr;
        /// The wheel panel's way back, hidden once the wheel spins.
        engine::GameObject* backButton = nullptr;
        /// The prize panel, shown when the wheel pays, and where its card goes.
        engine::GameObject* claimPanel = nullptr;
        engine::Transform* claimContent = nullptr;
        /// COLLECT on the prize panel (back to the menu).
        std::function<void()> collect;
    };

    static SevenDayBonusReward& BuildDaily(const RewardsData& data, const DailyHost& host);
    /// The ride bonus's strip under `parent`: one claim button and one claimed line
    /// per day, and the DailyBonusHandler that shows the day's.
    static DailyBonusHandler& BuildRideBonus(const RewardsData& data, engine::Transform& parent);
    /// `elements` are the prize templates (WheelElementPrefabs), which outlive the scene.
    static SWManager& BuildWheel(const RewardsData& data,
                                 const std::vector<std::unique_ptr<engine::Prefab>>& elements,
                                 const WheelHost& host);
    /// Locks `opener` for the wheel's cooldown: its label gives way to the time left.
    static CoolDownTimer& AddCooldown(const RewardsData& data, engine::Button& opener);
    /// One template per prize of the wheel: its number and "x100" under it, tagged
    /// "SWElement".
    static std::vector<std::unique_ptr<engine::Prefab>> WheelElementPrefabs(
        const RewardsData& data);
};

}  // namespace game
