/*
 * Runs a shell command through a pipe. Finish reads to end of file before pclose, so the command
 * can write everything it has and still exit normally.
 */
#include "tests/support/Launch.h"

#include <sys/wait.h>

namespace engine::testing {

LaunchResult Launch(const std::string& command) {
    return Finish(Start(command));
}

FILE* Start(const std::string& command) {
    return popen((command + " 2>&1").c_str(), "r");
}

LaunchResult Finish(FILE* pipe) {
    LaunchResult r;
    if (!pipe) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe))
        r.out += buf;
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace engine::testing
