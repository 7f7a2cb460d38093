// DailyBonusHandler: a simpler day-count bonus beside the seven-day reward. On
// each fresh day (a whole 24 hours since the last day change) it moves on to
// the next of its eight days, the eighth serving every day after the seventh,
// and shows that day's claim button; a claim adds the day's points to "Score"
// and starts a run. Its dates are tick dates ("LastDate").
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LocalTime.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DailyBonusHandler : public engine::Behaviour {
public:
    static constexpr int kDays = 8;

    std::vector<engine::Ref<engine::GameObject>> _claimedButtons;
    std::vector<engine::Ref<engine::GameObject>> _claimButtons;
    std::vector<int32_t> _dailyRewards;
    engine::Instant _currentDate{};
    engine::Instant _oldDate{};
    int32_t _difference_in_days = 0;

    void Start() override;
    /// The claim buttons' click: the day's points, then the gameplay scene.
    void OnClaimButtonClicked();

private:
    void HideAll();
    /// The stored day, 1 to 8 (a stored 0 or less is day 1, more than 8 is day 8).
    static int SavedDay();
};

}  // namespace game
