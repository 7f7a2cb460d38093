// BannerPosition: where a banner is anchored on the screen. The game's advert
// settings name them ("Top", "BottomLeft", ...).
#pragma once

#include <optional>
#include <string_view>

namespace sdk {

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// The position of a name as the settings write it; none for an unknown name.
std::optional<BannerPosition> BannerPositionNamed(std::string_view name);
const char* BannerPositionName(BannerPosition position);

}  // namespace sdk
