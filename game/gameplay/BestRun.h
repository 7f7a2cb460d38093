// BestRun: where the best run of each mode and level is kept, for its ghost and to
// be shared (replays/<Mode>-<level>.lsreplay under the data dir). The best itself is
// PersonalBests' score; a kept run counts as the best run only while its score is
// that best (a best set by a run that kept no replay leaves the older one a lesser
// run). The run's recorder keeps a run here; the ghost area finds the best run here.
#pragma once

#include <filesystem>
#include <optional>

#include "game/state/ReplayFile.h"

namespace game {

class BestRun {
public:
    /// The file of the best run of this mode and level, in the data dir.
    static std::filesystem::path Path(int mode, int level);
    /// The kept run of this mode and level when it is the run of the stored best;
    /// none when no best is stored, no run is kept or the kept one is not it.
    static std::optional<ReplayFile> Load(int mode, int level);
};

}  // namespace game
