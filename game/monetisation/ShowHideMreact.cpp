/*
 * Shows the rectangle banner on enable and hides it on disable, doing nothing without an
 * AdsManager.
 */
#include "game/monetisation/ShowHideMreact.h"

#include "game/monetisation/AdsManager.h"

namespace game {

void ShowHideMreact::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRectBannerAds();
}

void ShowHideMreact::OnDisable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideRectBanner();
}

}  // namespace game
