// GhostSettings: how runs are recorded and how the ghost of the best run looks
// (assets/ghost.json) — how much a run's recording holds (reserved when the run
// starts, so that a frame never allocates; a run that outgrows it keeps no
// replay), how often the bike's place is sampled, the ghost's translucent
// colour, and the balance chart's size. GameData loads it with the other files;
// the run's recorder, the ghost and the balance simulator read it.
#pragma once

#include <filesystem>
#include <string>

#include "engine/math/Color.h"

namespace game {

struct GhostSettings {
    /// The longest run (with its pauses) kept, in minutes at `framesPerSecond`.
    float recordMinutes = 20.0f;
    int framesPerSecond = 60;
    int inputEvents = 24000;
    int clicks = 512;
    int screenChanges = 64;
    /// Scaled seconds between two samples of the bike's place.
    float sampleSeconds = 0.1f;

    /// The ghost's tint; its alpha is how much of it shows.
    engine::Color ghostColor{0.72f, 0.88f, 1.0f, 0.38f};
    /// How far each part's own colour is blended towards the tint (0 keeps the bike's
    /// colours, 1 is the tint alone).
    float whiten = 0.5f;
    /// Metres along the road within which a ghost level with the rider is not drawn
    /// (it would fill the rider's view).
    float hideWithin = 3.0f;
    /// Metres across the road within which that holds (a lane over, it shows).
    float hideBeside = 1.5f;

    int chartWidth = 960;
    int chartHeight = 540;

    /// Frames a run's recording holds.
    int RecordFrames() const;
    /// Samples of the bike's place a run's recording holds.
    int RecordSamples() const;

    /// Reads ghost.json from `assetsDir`; false with "<file>: <place>: <problem>" in `error`.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
};

}  // namespace game
