#include "tests/support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace engine::testing {

bool VirtualDisplay::Start(std::string& error) {
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    const char* xvfb = nullptr;
    for (const char* c : candidates) {
        if (access(c, X_OK) == 0) xvfb = c;
    }
    if (!xvfb) {
        error = "Xvfb is not installed (make deps installs it)";
        return false;
    }
    // Xvfb picks the display number itself and writes it down the pipe once it takes
    // connections. It claims a number by creating its lock file, which only one
    // server can do: programs starting side by side never share a display (one that
    // saw another's socket and took it for its own lost it when the other ended).
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) {
        error = "Xvfb could not be started";
        return false;
    }
    const std::string fd = std::to_string(pipe[1]);
    const char* argv[] = {xvfb,           "-displayfd", fd.c_str(), "-screen", "0",
                          "1600x1000x24", "-nolisten",  "tcp",      nullptr};
    // A child of our own that dies with this process, so a test run that crashes
    // leaves no display server behind.
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        fcntl(pipe[1], F_SETFD, 0);  // the one descriptor Xvfb keeps
        execv(xvfb, const_cast<char* const*>(argv));
        _exit(127);
    }
    close(pipe[1]);
    if (child < 0) {
        close(pipe[0]);
        error = "Xvfb could not be started";
        return false;
    }
    pid_ = child;
    // A loaded machine may take its time starting it; one that fails closes the pipe.
    std::string number;
    pollfd ready{pipe[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 60000) == 1 && read(pipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipe[0]);
    if (c != '\n' || number.empty()) {
        Stop();
        error = "Xvfb did not come up";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return true;
}

void VirtualDisplay::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace engine::testing
