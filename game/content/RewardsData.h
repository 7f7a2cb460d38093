// RewardsData: the editor values of the returning player's rewards
// (assets/rewards.json): the seven-day reward table, the daily bonus's points,
// the spin wheel (prize labels, radii, spin, colours of its segments), the
// wheel's cooldown and the reminders (texts, hours, the answer the permission
// request gets, how long the desktop notice stays up) and the places of their
// widgets. GameData loads it with
// the other files; the reward panels and the reminder area read it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/content/DailyRewardData.h"
#include "game/content/SceneLayout.h"

namespace game {

class RewardsData {
public:
    struct Wheel {
        int numOfDraws = 2;
        float impulse = 10.0f;
        float friction = 1.0f;
        bool randomImpulse = true;
        float variation = 4.0f;
        float rotationSpeed = 10.0f;
        /// Canvas units, from the wheel's centre to the elements' labels.
        float radiusX = 200.0f;
        float radiusY = 200.0f;
        bool isCircular = false;
        bool vertical = true;
        /// The number printed on each element, clockwise from the top; it pays 100 times it.
        std::vector<int> prizes;
        /// The segments' colours ("segments": [{"color": ...}]), used in turn around the wheel.
        std::vector<engine::Color> segmentColors;
    };
    struct Reminders {
        std::string title;
        std::string description;
        int scheduledTime = 24;
        std::string spinWheelDescription;
        int scheduledTimeForSpinWheel = 2;
        /// What the player answers when the game first asks to show reminders.
        bool grantWhenAsked = true;
        /// Seconds of real time the desktop notice of a due reminder stays up.
        float showSeconds = 6.0f;
    };

    std::vector<DailyRewardData> sevenDay;
    /// The daily bonus's points per day; the eighth serves every day after the seventh.
    std::vector<int> dailyBonus;
    Wheel wheel;
    /// The wheel's cooldown after a win, in seconds.
    int cooldownSeconds = 7200;
    Reminders reminders;
    /// The places of the reward panels' widgets and of the reminder notice.
    SceneLayout layout;

    /// Reads rewards.json from `assetsDir`; false with "<file>: <place>: <problem>" in `error`.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
};

}  // namespace game
