// BikeModel: the player's bike as others see it (assets/vehicle/bike_model.json)
// — frame, tank, seat, fork, engine, exhausts and lamps, two wheels that turn,
// and the rider with helmet, body, arms and legs on the pegs. Places are metres
// in the bike's own space from the ground under its middle (x right, y up, z
// ahead) for a bike of `size`; other bikes stretch it to theirs. Parts painted
// "body" or "trim" take the bike's colours. GameData loads it; the bike
// template builder puts it in both models of every bike, so the ride, the
// crash and the garage's showroom show the same bike.
#pragma once

#include <filesystem>
#include <string>

#include "game/content/BikeCockpit.h"

namespace game {

class BikeModel {
public:
    /// The bike the places are given for: width, height and length.
    engine::Vector3 size{0.8f, 1.2f, 2.0f};
    BikeCockpitParts body;
    /// One wheel about its axle (along x); both wheels use it.
    BikeCockpitParts wheel;
    float wheelRadius = 0.31f;
    engine::Vector3 frontWheelAt{0.0f, 0.31f, 0.72f};
    engine::Vector3 rearWheelAt{0.0f, 0.31f, -0.72f};
    /// The rider's legs, seen beside the tank from the rider's eyes too.
    BikeCockpitParts riderLegs;
    /// Body, arms and helmet: seen from outside only; from inside the helmet they
    /// only cast their shadow.
    BikeCockpitParts riderUpper;

    /// What a crash throws: a burst of particles from the bike.
    struct Burst {
        int count = 40;
        float speed = 8.0f;  // m/s
        float lifetime = 0.8f;
        float size = 0.06f;
        engine::Color color = engine::Color::White();
        bool additive = false;
    };
    Burst sparks, debris;
    /// The model's tumble: thrown up at this speed (m/s), spinning (degrees/s about
    /// x, y, z), and on along the road at this share of the bike's speed.
    float throwUp = 3.5f;
    engine::Vector3 spin{260.0f, 90.0f, 340.0f};
    float throwOn = 1.15f;

    /// Reads vehicle/bike_model.json from `assetsDir`; false with the first problem
    /// as "<file>: <place>: <problem>" in `error`.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
};

}  // namespace game
