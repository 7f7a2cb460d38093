/*
 * Starts a child process and tracks it through pid_, which is positive only while a child has yet
 * to be reaped. Poll, Wait and Kill each reap it and reset pid_, so an exit code is handed out
 * once.
 */
#include "tests/support/Spawned.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace engine::testing {

Spawned::~Spawned() {
    Kill();
}

bool Spawned::Start(const std::vector<std::string>& argv, const std::filesystem::path& output) {
    Kill();
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // Must follow the open: errors then share the output's file offset.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    const int rc = posix_spawnp(&pid_, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) pid_ = -1;
    return rc == 0;
}

std::optional<int> Spawned::Poll() {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    // Zero means still running.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<int> Spawned::Wait(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running()) {
        // Polling before the deadline check means even a zero limit notices a finished program.
        if (auto code = Poll()) return code;
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

void Spawned::Kill() {
    // Essential guard: kill with -1 would signal every process it may.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // Reaps the child, leaving no zombie.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace engine::testing
