// Launch: runs a command line through the shell and collects what it printed
// (standard output and error together) and its exit code. The tests that run
// the lanesplit executable itself use it.
#pragma once

#include <cstdio>
#include <string>

namespace engine::testing {

struct LaunchResult {
    int code = -1;  // the exit code; -1 when the command did not exit normally
    std::string out;
};

/// Runs `command` with `sh -c`, its standard error joined to its output.
LaunchResult Launch(const std::string& command);
/// The same in two steps, so that several commands can run at once: Start()
/// returns at once, Finish() waits for the command and collects what it printed.
FILE* Start(const std::string& command);
LaunchResult Finish(FILE* started);

}  // namespace engine::testing
