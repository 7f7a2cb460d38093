#include "tests/support/Launch.h"

#include <sys/wait.h>

#include <cstdio>

namespace engine::testing {

LaunchResult Launch(const std::string& command) {
    LaunchResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe))
        r.out += buf;
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace engine::testing
