// HouseAdLook: how the local network draws its adverts — the places of the
// full-screen card's elements (on a canvas of `referenceResolution`), of the
// banner strip's and the rectangle's (in dp), and how many screen pixels a dp
// is. The game's advert settings fill it in.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/MathTypes.h"
#include "sdk/ads/HouseAdPlace.h"

namespace sdk {

struct HouseAdLook {
    engine::Vector2 referenceResolution{1920.0f, 1080.0f};
    /// One dp is the screen's shorter side in pixels divided by this.
    float dpPerShortSide = 360.0f;
    /// The anchored adaptive banner's height in dp, by orientation.
    int adaptiveHeightLandscape = 40;
    int adaptiveHeightPortrait = 60;
    std::map<std::string, HouseAdPlace, std::less<>> places;
    /// Places that differ in a screen taller than wide.
    std::map<std::string, HouseAdPlace, std::less<>> portraitPlaces;

    /// The place of a named element (its portrait place when `portrait` and there is
    /// one); a default place when the look has none.
    const HouseAdPlace& Place(std::string_view name, bool portrait = false) const {
        static const HouseAdPlace kDefault{};
        if (portrait) {
            if (auto it = portraitPlaces.find(name); it != portraitPlaces.end()) return it->second;
        }
        auto it = places.find(name);
        return it == places.end() ? kDefault : it->second;
    }
};

}  // namespace sdk
