// HouseCreative: one of the game's own adverts that the local advert network
// serves — a bike of the garage or a mode of the game, with the texts and the
// colour its card, banner and rectangle show. The game makes the list from its
// bike list and its advert settings.
#pragma once

#include <string>

#include "engine/math/Color.h"

namespace sdk {

struct HouseCreative {
    enum class Kind { Bike, Mode };

    Kind kind = Kind::Bike;
    /// A small line above the headline ("NEW BIKE", "GAME MODE").
    std::string badge;
    std::string headline;
    std::string tagline;
    /// The label of the card's button.
    std::string action;
    /// A mode's short mark, drawn in a disc where a bike's picture would be.
    std::string icon;
    engine::Color accent{0.9f, 0.4f, 0.1f, 1.0f};
};

}  // namespace sdk
