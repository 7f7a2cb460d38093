// BalanceSimulator: `lanesplit balance` — rides N autopilot runs of each level
// of a mode headless, in parallel: every run is a launch of this executable of
// its own (only one engine can be current in a process), on a fresh data dir
// of its own under a temporary folder, at most `jobs` at once. Run k of a level
// rides with --seed k, so one run of the table is the run
// `lanesplit --autopilot --headless --seed k` gives with the same choices. A
// progress bar while they ride, then the table (BalanceReport), the same as
// CSV and the mode's chart (BalanceChart) in the output folder. main() calls it.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {

class BalanceSimulator {
public:
    /// The process exit code: 0, 1 when a run or a file failed, 2 for options the
    /// game cannot ride (a bike it does not have).
    static int Run(const BalanceOptions& options);
    /// The command line of one run's launch (after the executable's path).
    static std::vector<std::string> RunArguments(const BalanceOptions& options, int level, int seed,
                                                 const std::string& dir);
};

}  // namespace app
