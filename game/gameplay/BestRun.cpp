/*
 * Turns a mode and level into a replay file path, and gives back the replay there only if its
 * score still matches the stored best.
 */
#include "game/gameplay/BestRun.h"

#include <string>

#include "engine/core/Application.h"
#include "game/state/PersonalBests.h"

namespace game {

std::filesystem::path BestRun::Path(int mode, int level) {
    return engine::Application::persistentDataPath() / "replays" /
           (std::string(PersonalBests::ModeName(mode)) + "-" + std::to_string(level) + ".lsreplay");
}

std::optional<ReplayFile> BestRun::Load(int mode, int level) {
    if (!PersonalBests::Has(mode, level)) return std::nullopt;
    auto kept = ReplayFile::Read(Path(mode, level));
    auto* replay = std::get_if<ReplayFile>(&kept);
    // An unreadable file and a score mismatch end alike: a stored best of 500 beside a kept run of
    // 450 gives none.
    if (!replay || static_cast<int>(replay->score) != PersonalBests::Get(mode, level))
        return std::nullopt;
    return std::move(*replay);
}

}  // namespace game
