// The names and descriptions of the advert network's small value types.
#include <array>
#include <string>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/BannerPosition.h"

namespace sdk {
namespace {

// In the order of the BannerPosition enumerators, because both lookups below cast between index
// and enumerator; reordering one without the other would silently swap names.
constexpr std::array<const char*, 7> kPositionNames = {
    "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded interstitial";
        case AdFormat::AppOpen:
            return "app open";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// The match is exact and case-sensitive: "TopLeft" is found at index 2 and becomes TopLeft, while
// "topleft" gives nullopt.
std::optional<BannerPosition> BannerPositionNamed(std::string_view name) {
    for (size_t i = 0; i < kPositionNames.size(); ++i)
        if (name == kPositionNames[i]) return static_cast<BannerPosition>(i);
    return std::nullopt;
}

const char* BannerPositionName(BannerPosition position) {
    return kPositionNames[static_cast<size_t>(position)];
}

// The code's numeric value is both printed and used as the index, so kNames must follow the order
// of AdError::Code: Timeout is 4 and gives "Code 4 (timeout): " before the message.
std::string AdError::Describe() const {
    static constexpr std::array<const char*, 7> kNames = {
        "internal error", "invalid request", "network error", "no fill",
        "timeout",        "not ready",       "already used"};
    const auto index = static_cast<size_t>(code);
    return "Code " + std::to_string(index) + " (" + kNames[index] + "): " + message;
}

}  // namespace sdk
