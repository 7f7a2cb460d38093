/*
 * Runs the asset loaders over one folder in turn and returns the first error text, or an empty
 * string when none fails. Later loaders are not reached after an error.
 */
#include "tests/reliability/AssetCheck.h"

#include <memory>
#include <variant>

#include "engine/audio/AudioClipLibrary.h"
#include "game/content/GameData.h"
#include "game/sound/SoundBank.h"
#include "sdk/vehicle/BikeTuning.h"

namespace reliability {

std::string CheckAssets(const std::filesystem::path& dir) {
    auto data = game::GameData::Load(dir);
    if (auto* error = std::get_if<std::string>(&data)) return *error;
    auto& loaded = *std::get<std::unique_ptr<game::GameData>>(data);
    engine::AudioClipLibrary clips;
    // The clip library has to be filled before the ResolveClips calls below look names up in it.
    auto synthesis = game::SoundBank::Register(dir / "audio" / "clips.json", clips);
    if (auto* error = std::get_if<std::string>(&synthesis)) return *error;
    // All three calls run while the list is built; the loop then picks the first error in this
    // order.
    for (const std::string& error : {loaded.settings.ResolveClips(clips, "settings.json"),
                                     loaded.highway.ResolveClips(clips, "traffic.json"),
                                     loaded.ride.ResolveClips(clips, "scenes/ride.json")}) {
        if (!error.empty()) return error;
    }
    std::string error;
    if (!sdk::BikeTuning::Load(dir / "vehicle" / "bike_physics.json", error)) return error;
    return {};
}

}  // namespace reliability
