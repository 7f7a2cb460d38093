// PrefKeys: the one list of every key the game keeps in the preference store,
// with its kind and the value a read yields when it is absent. Everything that
// outlives a launch is one of these; there is no save file of the game's own.
// Per-bike keys are the bike object's name followed directly by a suffix
// ("Bike_01" + "Owned" -> "Bike_01Owned").
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/state/BikePrefKey.h"
#include "game/state/PrefKey.h"

namespace game {

struct PrefKeys {
    // Run choices and progress.
    static constexpr IntPref SelectedPlayerCarIndex{"SelectedPlayerCarIndex", 0};
    static constexpr IntPref SelectedModeIndex{"SelectedModeIndex", 0};
    static constexpr IntPref CurrentLevelNo{"CurrentLevelNo", 0};
    static constexpr IntPref unlockedMod1Levels{"unlockedMod1Levels", 0};
    static constexpr IntPref unlockedMod2Levels{"unlockedMod2Levels", 0};
    static constexpr IntPref TotalPlayedCount{"TotalPlayedCount", 0};
    static constexpr IntPref bestScoreOneWay{"bestScoreOneWay", 0};
    static constexpr IntPref bestScoreTwoWay{"bestScoreTwoWay", 0};
    static constexpr IntPref bestScoreTimeAttack{"bestScoreTimeAttack", 0};
    static constexpr IntPref bestScoreBomb{"bestScoreBomb", 0};
    static constexpr IntPref TutorialPlayed{"TutorialPlayed", 0};
    static constexpr IntPref ControllerChooiceGiven{"ControllerChooiceGiven", 0};

    // Wallet.
    static constexpr IntPref Currency{"Currency", 0};
    static constexpr IntPref Gems{"Gems", 0};

    // Settings.
    static constexpr IntPref ControllerType{"ControllerType", 0};  // 0 buttons, 1 tilt
    /// Full volume until the player sets it.
    static constexpr FloatPref musicVolume{"musicVolume", 1.0f};
    static constexpr FloatPref soundVolume{"soundVolume", 0.0f};

    // Start-up, rewards and adverts.
    static constexpr IntPref Consent{"Consent", 0};
    static constexpr IntPref ShowOnceAtStart{"ShowOnceAtStart", 0};
    static constexpr IntPref ShowAppOpen{"ShowAppOpen", 0};
    static constexpr IntPref CurrentDay{"CurrentDay", 0};
    /// Date text; when absent its readers take "now".
    static constexpr TextPref NextRewardTime{"NextRewardTime", ""};
    static constexpr IntPref FirstTime{"FirstTime", 0};
    /// Tick date as decimal text.
    static constexpr TextPref LastDate{"LastDate", ""};
    static constexpr IntPref SavedDayNumber{"SavedDayNumber", 0};
    static constexpr IntPref ClaimedForTheDay{"ClaimedForTheDay", 0};
    static constexpr IntPref Score{"Score", 0};
    /// Tick date as decimal text; empty means no wheel cooldown is running.
    static constexpr TextPref LastWatchedTime{"LastWatchedTime", ""};
    /// Presence alone, of any kind and value, removes adverts.
    static constexpr const char* RemoveAds = "RemoveAds";
    static constexpr IntPref SelectedLevel{"SelectedLevel", 0};
    static constexpr IntPref Coins{"Coins", 0};
    static constexpr IntPref PD_CurrentLevel{"PD_CurrentLevel", 0};

    /// The best-score key of a mode number (0 OneWay, 1 TwoWay, 2 TimeAttack,
    /// 3 Bomb); any other number is OneWay's.
    static const IntPref& BestScoreOfMode(int mode);

    // Per-bike keys: the bike object's name followed by one of these suffixes.
    // The typed ones (colour, flags) go through PlayerPrefsHandler
    // (BikePrefKey::GetColour, GetFlag). The bike's modification component
    // (VX_ModApplier) reads and writes them; the garage's upgrade shop changes them.
    static constexpr BikePrefKey Owned{"Owned", BikePrefKey::Kind::Int, 0};
    /// Absent: no wheel change.
    static constexpr BikePrefKey SelectedWheel{"SelectedWheel", BikePrefKey::Kind::Int, 0};
    static constexpr BikePrefKey SpeedLevel{"SpeedLevel", BikePrefKey::Kind::Int, 0};  // 0 .. 5
    static constexpr BikePrefKey HandlingLevel{"HandlingLevel", BikePrefKey::Kind::Int,
                                               0};                                     // 0 .. 5
    static constexpr BikePrefKey BrakeLevel{"BrakeLevel", BikePrefKey::Kind::Int, 0};  // 0 .. 5
    /// Absent: the game-wide default body colour.
    static constexpr BikePrefKey BodyColor{"BodyColor", BikePrefKey::Kind::Colour, 0};
    static constexpr BikePrefKey Siren{"Siren", BikePrefKey::Kind::Flag, 0};
    static constexpr BikePrefKey SirenAttached{"SirenAttached", BikePrefKey::Kind::Flag, 0};
    static constexpr BikePrefKey NOS{"NOS", BikePrefKey::Kind::Flag, 0};
    static constexpr BikePrefKey Turbo{"Turbo", BikePrefKey::Kind::Flag, 0};
    /// Followed by the colour's text "RGBA(r, g, b, a)"; presence means owned.
    static constexpr BikePrefKey OwnedColor{"OwnedColor", BikePrefKey::Kind::Int, 0};
    /// Followed by the wheel index in decimal; presence means owned.
    static constexpr BikePrefKey OwnedWheel{"OwnedWheel", BikePrefKey::Kind::Int, 0};
    static constexpr std::array<const BikePrefKey*, 12> kAllPerBike = {
        &Owned, &SelectedWheel, &SpeedLevel, &HandlingLevel, &BrakeLevel, &BodyColor,
        &Siren, &SirenAttached, &NOS,        &Turbo,         &OwnedColor, &OwnedWheel};
    /// Every fixed key, for diagnostics and tests.
    static constexpr std::array<const char*, 32> kAllFixed = {"SelectedPlayerCarIndex",
                                                              "SelectedModeIndex",
                                                              "CurrentLevelNo",
                                                              "unlockedMod1Levels",
                                                              "unlockedMod2Levels",
                                                              "TotalPlayedCount",
                                                              "bestScoreOneWay",
                                                              "bestScoreTwoWay",
                                                              "bestScoreTimeAttack",
                                                              "bestScoreBomb",
                                                              "TutorialPlayed",
                                                              "ControllerChooiceGiven",
                                                              "Currency",
                                                              "Gems",
                                                              "ControllerType",
                                                              "musicVolume",
                                                              "soundVolume",
                                                              "Consent",
                                                              "ShowOnceAtStart",
                                                              "ShowAppOpen",
                                                              "CurrentDay",
                                                              "NextRewardTime",
                                                              "FirstTime",
                                                              "LastDate",
                                                              "SavedDayNumber",
                                                              "ClaimedForTheDay",
                                                              "Score",
                                                              "LastWatchedTime",
                                                              "RemoveAds",
                                                              "SelectedLevel",
                                                              "Coins",
                                                              "PD_CurrentLevel"};
};

}  // namespace game
