// ShowInterstiitialAtPanel: put on a panel, it asks for an interstitial one
// second (real time) after the panel opens, if the panel is still up then.
// `slot` 0 asks for none (the panel only waits), 1 to 3 name the interstitial
// slot; `bannerAvailable` is the banner action for after the advert.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class ShowInterstiitialAtPanel : public engine::Behaviour {
public:
    int slot = 0;
    int bannerAvailable = 0;

    void OnEnable() override;

private:
    engine::Sequence AfterOpening();
};

}  // namespace game
