// GameApp: one launch of the game — the engine and its systems, the data dir,
// the preference store, the game's scenes, and the loop (windowed, or headless
// on the virtual clock with an optional script). main() calls Run.
#pragma once

#include "app/CommandLine.h"

namespace app {

class GameApp {
public:
    /// Runs the game with these options; returns the process exit code.
    static int Run(const Options& options);
};

}  // namespace app
