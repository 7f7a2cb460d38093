// AdType: the kinds of advert, declared beside the facade; no operation takes it.
#pragma once

namespace game {

enum class AdType {
    Banner = 0,
    removeads = 1,
    medium_react = 2,
    adaptive_Banner = 3,
    interstital = 4,
    none = 5
};

}  // namespace game
