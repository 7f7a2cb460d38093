#include "game/analytics/AnalyticsConsent.h"

#include "game/state/PrefKeys.h"

namespace game {

bool AnalyticsConsent::Given() {
    return PrefKeys::Consent.Get() == 1;
}

}  // namespace game
