/*
 * Moves a stored day number on when a day has passed and pays that day's points once. Start
 * updates the stored date, day and claimed flag, then shows the one button that matches them.
 * OnClaimButtonClicked sets the flag, credits the score and loads the gameplay scene. Days are
 * stored from 1, while the button and reward lists count from 0.
 */
#include "game/rewards/DailyBonusHandler.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/Prefs.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/state/PrefKeys.h"
#include "game/state/TickDate.h"

namespace game {
namespace {

void Show(const std::vector<engine::Ref<engine::GameObject>>& list, int index, bool active) {
    // An index outside the list is ignored, so button lists shorter than eight entries are
    // allowed.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (engine::GameObject* go = list[static_cast<size_t>(index)].get()) go->SetActive(active);
}

}  // namespace

int DailyBonusHandler::SavedDay() {
    return std::clamp(PrefKeys::SavedDayNumber.Get(), 1, kDays);
}

void DailyBonusHandler::HideAll() {
    for (const auto* list : {&_claimButtons, &_claimedButtons}) {
        for (const auto& go : *list)
            if (go) go->SetActive(false);
    }
}

void DailyBonusHandler::Start() {
    // Only one button is switched on below, so any left active in the scene must be hidden first.
    HideAll();
    const engine::Instant now = engine::WallClock::Now();
    engine::PreferenceBatch batch;
    if (PrefKeys::FirstTime.Get() == 0) {
        PrefKeys::FirstTime.Set(batch, 1);
        PrefKeys::SavedDayNumber.Set(batch, 1);
        PrefKeys::LastDate.Set(batch, TickDate::Write(now));
        engine::Prefs::Commit(batch);
        Show(_claimButtons, 0, true);
    } else {
        _currentDate = now;
        // A "LastDate" that does not read is the earliest date: a fresh day.
        _oldDate = TickDate::Read(PrefKeys::LastDate.Get());
        // The cast drops the part day: 23 hours gives 0 and 47 hours gives 1. A clock set back
        // gives 0 or less, which is not a fresh day.
        const int64_t days =
            std::chrono::duration_cast<std::chrono::days>(_currentDate - _oldDate).count();
        _difference_in_days = static_cast<int32_t>(std::clamp<int64_t>(
            days, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        engine::Log::Info("Total Diff Days : " + std::to_string(_difference_in_days));
        if (_difference_in_days > 0) {
            engine::Log::Info("FRESH DAY!!!");
            // Moves on one day however long the gap: day 3 after five days away becomes day 4, and
            // day 8 stays 8.
            const int day = std::min(engine::Mathf::SaturatingAdd(SavedDay(), 1), kDays);
            // Stores the present moment rather than midnight, so the next fresh day is 24 hours
            // after this start.
            PrefKeys::LastDate.Set(batch, TickDate::Write(now));
            PrefKeys::SavedDayNumber.Set(batch, day);
            PrefKeys::ClaimedForTheDay.Set(batch, 0);
            engine::Prefs::Commit(batch);
            Show(_claimButtons, day - 1, true);
        }
    }
    // Reads back what was committed above, so the button shown follows the stored state on every
    // path.
    const int d = SavedDay();
    if (PrefKeys::ClaimedForTheDay.Get() != 0)
        Show(_claimedButtons, d - 1, true);
    else
        Show(_claimButtons, d - 1, true);
}

void DailyBonusHandler::OnClaimButtonClicked() {
    const int i = SavedDay() - 1;
    engine::Log::Info("Button Clicked:" + std::to_string(i));
    // One claim a day, however many presses reach the button before it hides.
    if (PrefKeys::ClaimedForTheDay.Get() != 0) return;
    Show(_claimButtons, i, false);
    Show(_claimedButtons, i, true);
    engine::PreferenceBatch batch;
    PrefKeys::ClaimedForTheDay.Set(batch, 1);
    // A day with no entry in the list is still marked as claimed and starts the run, but adds no
    // points.
    if (i < static_cast<int>(_dailyRewards.size()))
        PrefKeys::Score.Credit(batch, _dailyRewards[static_cast<size_t>(i)]);
    engine::Prefs::Commit(batch);
    engine::SceneManager::LoadScene(VX_GamePlay_Handler::kGameplayScene);
}

}  // namespace game
