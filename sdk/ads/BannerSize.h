// BannerSize: a banner's size in density-independent points (dp): the
// standard strip, the medium rectangle, and the anchored adaptive strip whose
// height the network picks for the width and the screen's orientation.
#pragma once

namespace sdk {

struct BannerSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;

    static constexpr BannerSize Standard() { return {320, 50, false}; }
    static constexpr BannerSize MediumRectangle() { return {300, 250, false}; }

    bool operator==(const BannerSize&) const = default;
};

}  // namespace sdk
