// InterstitalScript: the three interstitial slots. The facade hands a slot its
// request after its own checks; the slot loads an advert when it holds none,
// shows it half a second after it has loaded (closing the loading panel as it
// starts), and reports "Ads Not Available" when no advert can be loaded or
// shown. A failed load keeps the loading panel up for 10 s more (the slot's
// watchdog) before it gives up. The results screen uses slot 3, the rewarded
// interstitial falls back to slot 1; slot 2 has no caller in code.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace sdk {
class FullScreenAd;
}

namespace game {

class InterstitalScript : public engine::Behaviour {
public:
    std::string _adUnitId_1;
    std::string _adUnitId_2;
    std::string _adUnitId_3;
    std::shared_ptr<sdk::FullScreenAd> interstitialAd_1;
    std::shared_ptr<sdk::FullScreenAd> interstitialAd_2;
    std::shared_ptr<sdk::FullScreenAd> interstitialAd_3;
    bool Is_Inter_1_Loaded = false;
    bool Is_Inter_2_Loaded = false;
    bool Is_Inter_3_Loaded = false;

    /// Shows the slot's held advert after 2 s of real time, or loads one.
    void LoadInterstitial_1_AD() { LoadInterstitial(0); }
    void LoadInterstitial_2_AD() { LoadInterstitial(1); }
    void LoadInterstitial_3_AD() { LoadInterstitial(2); }
    void LoadAd_1() { LoadAd(0); }
    void LoadAd_2() { LoadAd(1); }
    void LoadAd_3() { LoadAd(2); }
    void ShowInter_1_Ads() { ShowInter(0); }
    void ShowInter_2_Ads() { ShowInter(1); }
    void ShowInter_3_Ads() { ShowInter(2); }
    void DestroyInterstitial_1() { DestroyInterstitial(0); }
    void DestroyInterstitial_2() { DestroyInterstitial(1); }
    void DestroyInterstitial_3() { DestroyInterstitial(2); }
    void NoAds();

    void Start() override;

private:
    struct SlotFields {
        std::string* adUnitId;
        std::shared_ptr<sdk::FullScreenAd>* ad;
        bool* loaded;
        const char* loadMessage;
    };
    SlotFields Fields(int slot);
    void LoadInterstitial(int slot);
    void LoadAd(int slot);
    void ShowInter(int slot);
    void DestroyInterstitial(int slot);
    void Loaded(int slot, uint32_t request, std::shared_ptr<sdk::FullScreenAd> ad);
    void ClearLoadedFlags();
    engine::Sequence StartSequence();
    engine::Sequence ShowAfter(int slot, float seconds, uint32_t request);
    void StartWatchdog(int slot, uint32_t request);

    // The request each slot is serving.
    uint32_t requests_[3] = {0, 0, 0};
};

}  // namespace game
