// AnalyticsConsent: whether the player has agreed to data collection — the
// stored answer of the start scene's consent screen ("Consent" = 1), or the
// engine's data collection, which the start scene switches on as the player
// accepts. The game host hands it to the analytics service, which asks it at
// every event.
#pragma once

namespace game {

class AnalyticsConsent {
public:
    static bool Given();
};

}  // namespace game
