#include "app/PicturesDir.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace app {
namespace {

/// What `xdg-user-dir PICTURES` prints, without its line end; empty when it is not
/// installed or fails. Run with an argument list, never through a shell.
std::string AskXdgUserDir() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    char program[] = "xdg-user-dir";
    char which[] = "PICTURES";
    char* argv[] = {program, which, nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (spawned == 0) {
        char buf[512];
        ssize_t n = 0;
        while ((n = read(fds[0], buf, sizeof buf)) > 0)
            out.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(fds[0]);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

}  // namespace

std::filesystem::path PicturesDir::Screenshots() {
    const char* homeVar = std::getenv("HOME");
    const std::string home = homeVar ? homeVar : "";
    std::string pictures = AskXdgUserDir();
    // xdg-user-dir answers the home folder itself when no pictures folder is set up.
    const bool named = !pictures.empty() && pictures[0] == '/' &&
                       std::filesystem::path(pictures) != std::filesystem::path(home);
    if (!named) {
        if (home.empty()) return {};
        pictures = home + "/Pictures";
    }
    return std::filesystem::path(pictures) / "lanesplit";
}

}  // namespace app
