#include "game/monetisation/ShowInterstiitialAtPanel.h"

#include "engine/core/Waits.h"
#include "game/monetisation/AdsManager.h"

namespace game {

void ShowInterstiitialAtPanel::OnEnable() {
    StartCoroutine(AfterOpening());
}

engine::Sequence ShowInterstiitialAtPanel::AfterOpening() {
    // Ends with the panel: closed within the second, it asks for nothing.
    co_await engine::WaitForSecondsRealtime{1.0f};
    AdsManager* ads = AdsManager::Instance();
    if (!ads) co_return;
    if (slot == 1) ads->ShowInterstital_1_Ads(bannerAvailable);
    if (slot == 2) ads->ShowInterstital_2_Ads(bannerAvailable);
    if (slot == 3) ads->ShowInterstital_3_Ads(bannerAvailable);
}

}  // namespace game
