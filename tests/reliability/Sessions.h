// Sessions: the scripted launches the reliability harnesses play, each of the
// game's kinds of store writes: an autopilot run to its payout, buying every
// bike in the garage, saving the settings again and again, claiming the daily
// reward and spinning the reward wheel. Each gives the
// arguments of one launch (after HarnessTest::Game), drawn from a random source
// where the session varies (a run's mode, level and seed).
#pragma once

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace reliability {

struct Session {
    std::string name;
    std::function<std::vector<std::string>(std::mt19937_64&)> args;
};

class Sessions {
public:
    /// Writes the sessions' scripts into `folder`.
    explicit Sessions(const std::filesystem::path& folder);

    /// An autopilot run of a random mode, level and seed to its results and payout
    /// (at 30 frames a second).
    Session Run() const;
    /// Buys every bike for sale, by coins and gems in turn, then rides the last one;
    /// the launch first sells them back and puts the first bike on the stand
    /// (--pref), so every launch buys.
    Session Purchases() const;
    /// Opens the settings from the main menu ten times, switching the controls (and
    /// now and then the music volume) and saving.
    Session Settings() const;
    /// Claims day 1 of the daily reward through its advert (the coins, the next day
    /// and its time in one write), spins the reward wheel and collects its prize (the
    /// coins and the next spin's time in one write), moves the clock past the cooldown
    /// and spins again; each launch starts its clock three days after the one before.
    Session Rewards() const;

    /// The names of the bikes that must be bought, in the garage's order, and for each
    /// bike whether it is one of them.
    static std::vector<std::string> BikesForSale(std::vector<bool>& forSale);

private:
    std::string purchases_, settings_, rewards_;
};

}  // namespace reliability
