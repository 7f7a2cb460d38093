// AssetCheck: every asset loader the game runs at start, over one assets
// folder — the game data, the clip recipes and the clips the settings name,
// the bike tuning — and the first problem found as the game words it
// ("levels.json: /levels/3/distance: ..."), or nothing when all is well. The
// asset fuzz target and the asset mutation harness use it; the game itself
// reads the same files through GameHost::Create.
#pragma once

#include <filesystem>
#include <string>

namespace reliability {

std::string CheckAssets(const std::filesystem::path& assetsDir);

}  // namespace reliability
