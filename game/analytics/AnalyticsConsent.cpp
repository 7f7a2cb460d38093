#include "game/analytics/AnalyticsConsent.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "game/state/PrefKeys.h"

namespace game {

bool AnalyticsConsent::Given() {
    // The stored answer holds from the launch's first frame (its login event), before
    // the start scene has switched the engine's collection on again.
    if (PrefKeys::Consent.Get() == 1) return true;
    return engine::Runtime::TryCurrent() && engine::Application::dataCollectionEnabled();
}

}  // namespace game
