// AdFormat: the kinds of advert the advert network serves, and the screen
// orientation an app-open advert is loaded for. The network, its adverts and
// the game's placements use them.
#pragma once

namespace sdk {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

enum class AdOrientation { Portrait, LandscapeLeft, LandscapeRight };

/// "banner", "interstitial", "rewarded", "rewarded interstitial", "app open".
const char* AdFormatName(AdFormat format);

}  // namespace sdk
