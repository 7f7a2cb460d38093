// DailyRewardData: one day of the seven-day reward's cycle — its name, the
// coins it gives and the gems (0: coins only). The reward table of
// assets/rewards.json lists them; SevenDayBonusReward hands them out.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct DailyRewardData {
    std::string rewardName;
    int32_t rewardAmount = 0;
    int32_t gemReward = 0;
};

}  // namespace game
