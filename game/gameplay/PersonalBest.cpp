/*
 * Answers from the replay file alone: mode and level give a path, the path a score, and the score
 * the verdict.
 */
#include "game/gameplay/PersonalBest.h"

#include <string>

#include "engine/core/Application.h"
#include "game/state/ReplayFile.h"

namespace game {

const char* PersonalBest::ModeName(int mode) {
    switch (mode) {
        case 1:
            return "TwoWay";
        case 2:
            return "TimeAttack";
        case 3:
            return "Bomb";
        // Any other mode number shares OneWay's name, and so its files.
        default:
            return "OneWay";
    }
}

std::filesystem::path PersonalBest::ReplayPath(int mode, int level) {
    return engine::Application::persistentDataPath() / "replays" /
           (std::string(ModeName(mode)) + "-" + std::to_string(level) + ".lsreplay");
}

std::optional<float> PersonalBest::BestScore(int mode, int level) {
    auto kept = ReplayFile::Read(ReplayPath(mode, level));
    if (const auto* replay = std::get_if<ReplayFile>(&kept)) return replay->score;
    // A file that does not read as a replay counts as no best.
    return std::nullopt;
}

bool PersonalBest::IsNewBest(int mode, int level, float score) {
    const std::optional<float> best = BestScore(mode, level);
    // An equal score does not replace the best; with none kept, any score wins.
    return !best || score > *best;
}

}  // namespace game
