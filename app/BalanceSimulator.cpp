/*
 * Runs a batch of child processes of this same program and gathers their printed summaries into
 * one report. Run checks the options and prepares the folders, queues one job per level and seed,
 * then loops: start workers up to the limit, poll their pipes, and reap each one whose output has
 * ended. A single thread does all this, so the report and the lists need no locks. Once the loop
 * is over it prints the table and writes the CSV and the chart.
 */
#include "app/BalanceSimulator.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/BalanceChart.h"
#include "app/BalanceReport.h"
#include "engine/core/AtomicFile.h"
#include "game/content/GameData.h"
#include "game/content/LevelTable.h"
#include "game/state/PersonalBests.h"

// POSIX leaves this declaration to the program; it hands the children the same environment as this
// process.
extern char** environ;

namespace app {
namespace {

struct Job {
    int level = 1;
    int seed = 1;
};

// A run's launch: its process, the pipe its output comes through and what came.
struct Worker {
    // Nothing here cleans up by itself: whoever removes a worker must close its pipe, wait for its
    // process and delete its folder.
    Job job;
    pid_t pid = -1;
    int out = -1;
    std::string text;
    std::filesystem::path dir;
};

bool Spawn(const std::filesystem::path& exe, const std::vector<std::string>& args, Worker& w) {
    int pipeFds[2];
    // Close-on-exec keeps these descriptors out of the launched programs. A write end inherited by
    // another child would hold the pipe open after its own run had ended.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    std::vector<char*> argv;
    // posix_spawn takes pointers to mutable text, so the arguments are copied. The copies are
    // complete before their addresses are taken and outlive the call.
    std::string program = exe.string();
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and errors share one pipe, so an error message is in the text that LastWords
    // searches. The duplicates do not carry the close-on-exec flag and stay open in the child.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const int failed =
        posix_spawn(&w.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or reading would never report the end of the output.
    close(pipeFds[1]);
    if (failed) {
        close(pipeFds[0]);
        return false;
    }
    w.out = pipeFds[0];
    return true;
}

// Reads what is there; false once the pipe has closed.
bool Drain(Worker& w) {
    char buf[4096];
    const ssize_t n = read(w.out, buf, sizeof buf);
    if (n > 0) {
        w.text.append(buf, static_cast<size_t>(n));
        return true;
    }
    return n < 0 && errno == EINTR;
}

// The last line a failed run printed, which says why.
std::string LastWords(const std::string& text) {
    // Trailing newlines are skipped first. In "a\nb\n\n" the end is at b, the newline before it is
    // found, and the result is "b".
    const size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "it printed nothing";
    const size_t from = text.rfind('\n', end);
    return text.substr(from == std::string::npos ? 0 : from + 1,
                       from == std::string::npos ? end + 1 : end - from);
}

void Progress(int done, int total, bool terminal) {
    constexpr int kWidth = 40;
    // The bar's length in whole characters: 25 of 100 runs fill 10 of the 40. With no runs at all
    // it is shown full, which avoids a division by zero.
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    // The carriage return draws over the previous bar, so the newline comes only once the last run
    // is done.
    if (terminal) {
        std::fprintf(stderr, "\r[%s%s] %d/%d runs", std::string(filled, '#').c_str(),
                     std::string(kWidth - filled, '.').c_str(), done, total);
        if (done == total) std::fputc('\n', stderr);
    } else if (done == total || (total >= 10 && done % (total / 10) == 0)) {
        // Not a terminal: a line every tenth, so a log shows how it went.
        std::fprintf(stderr, "%d/%d runs\n", done, total);
    }
    std::fflush(stderr);
}

}  // namespace

std::vector<std::string> BalanceSimulator::RunArguments(const BalanceOptions& o, int level,
                                                        int seed, const std::string& dir) {
    // The child parses this text back through its own --skill option, and the stored keys below
    // must keep the KEY=int:V form that --pref reads. Each run needs a dir of its own, since the
    // data and config folders are placed inside it.
    char skill[32];
    std::snprintf(skill, sizeof skill, "%.6g", static_cast<double>(o.skill));
    return {"--autopilot",  "--headless",
            "--seed",       std::to_string(seed),
            "--skill",      skill,
            "--data-dir",   dir + "/data",
            "--config-dir", dir + "/config",
            "--pref",       "TutorialPlayed=int:1",
            "--pref",       "ControllerChooiceGiven=int:1",
            "--pref",       "SelectedModeIndex=int:" + std::to_string(o.mode),
            "--pref",       "CurrentLevelNo=int:" + std::to_string(level),
            "--pref",       "SelectedPlayerCarIndex=int:" + std::to_string(o.bike)};
}

int BalanceSimulator::Run(const BalanceOptions& options) {
    // The game's data is read first: a bike it does not have stops here.
    auto found = game::GameData::DefaultAssetsDir();
    if (auto* error = std::get_if<std::string>(&found)) {
        std::fprintf(stderr, "lanesplit: %s\n", error->c_str());
        return 2;
    }
    const std::filesystem::path assets = std::get<std::filesystem::path>(found);
    auto loaded = game::GameData::Load(assets);
    if (auto* error = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "lanesplit: %s\n", error->c_str());
        return 2;
    }
    // Refers into loaded, which must stay alive to the end because the chart takes its size from
    // here.
    const auto& data = *std::get<std::unique_ptr<game::GameData>>(loaded);
    // Only the upper bound is tested; the command line has already refused negative numbers.
    if (options.bike >= data.playerCars.count()) {
        std::fprintf(stderr, "lanesplit: balance --bike %d: the garage has bikes 0 to %d\n",
                     options.bike, data.playerCars.count() - 1);
        return 2;
    }
    // The folder for the table is made as a shell's mkdir -p would, before any run.
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    if (ec || !std::filesystem::is_directory(options.out)) {
        std::fprintf(
            stderr, "lanesplit: balance --out %s: cannot make the folder: %s\n",
            options.out.string().c_str(),
            (ec ? ec : std::make_error_code(std::errc::not_a_directory)).message().c_str());
        return 2;
    }
    // mkdtemp replaces the six X's in the string itself, so the pattern must be writable and holds
    // the real folder name afterwards.
    std::string rootPattern =
        (std::filesystem::temp_directory_path(ec) / "lanesplit-balance-XXXXXX").string();
    if (ec || !mkdtemp(rootPattern.data())) {
        std::fprintf(stderr, "lanesplit: cannot make a folder for the runs: %s\n",
                     std::strerror(errno));
        return 1;
    }
    const std::filesystem::path root = rootPattern;
    // On Linux this link names the running program, whatever the working directory or PATH.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "lanesplit: cannot find this executable: %s\n", ec.message().c_str());
        std::filesystem::remove_all(root, ec);
        return 1;
    }

    std::deque<Job> queue;
    // With --level both bounds are that one level. Without it, 5 runs a level over 10 levels queue
    // 50 jobs, with seeds 1 to 5 repeated for each level.
    for (int level = options.level.value_or(1);
         level <= options.level.value_or(game::LevelTable::kLevels); ++level)
        for (int seed = 1; seed <= options.runs; ++seed)
            queue.push_back({level, seed});
    const int total = static_cast<int>(queue.size());
    // hardware_concurrency may return 0 when the count is unknown, and no run would start with a
    // limit of 0.
    const int jobs = options.jobs > 0
                         ? options.jobs
                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const bool terminal = isatty(2) != 0;

    BalanceReport report;
    report.mode = options.mode;
    report.bike = options.bike;
    report.skill = options.skill;
    report.runsPerLevel = options.runs;
    std::vector<std::string> failures;
    std::vector<Worker> running;
    int done = 0, next = 0;
    const auto start = std::chrono::steady_clock::now();
    Progress(0, total, terminal);
    while (!queue.empty() || !running.empty()) {
        while (!queue.empty() && static_cast<int>(running.size()) < jobs) {
            Worker w;
            w.job = queue.front();
            queue.pop_front();
            w.dir = root / ("run-" + std::to_string(next++));
            if (!Spawn(exe, RunArguments(options, w.job.level, w.job.seed, w.dir.string()), w)) {
                failures.push_back("level " + std::to_string(w.job.level) + ", seed " +
                                   std::to_string(w.job.seed) +
                                   ": cannot start a run: " + std::strerror(errno));
                // A job that could not start still counts as done, so the progress reaches its
                // total; the failure is listed at the end.
                Progress(++done, total, terminal);
                continue;
            }
            running.push_back(std::move(w));
        }
        // Built anew on each round so that fds[i] belongs to running[i]; the loop below depends on
        // these matching indexes.
        std::vector<pollfd> fds;
        for (const Worker& w : running)
            fds.push_back({w.out, POLLIN, 0});
        // The wait ends on output, on a closed pipe or after a second. An interrupting signal is
        // no error and just leads to another round.
        if (poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) break;
        for (size_t i = 0; i < running.size();) {
            Worker& w = running[i];
            // A hang-up may come without readable data, so it is tested as well. The worker stays
            // until Drain sees the end, which lets output left in a closed pipe be read in full
            // first.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || Drain(w)) {
                ++i;
                continue;
            }
            // Its output has ended: the run is over.
            close(w.out);
            int status = 0;
            // Fetching the exit status also frees the finished child's process entry; a signal
            // during the wait only repeats it.
            while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
            const std::string where =
                "level " + std::to_string(w.job.level) + ", seed " + std::to_string(w.job.seed);
            auto run = BalanceReport::ParseSummary(w.text);
            // A run counts only if it exited normally with 0 and printed a full summary; otherwise
            // its last line is kept as the reason.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !run) {
                failures.push_back(where + ": " + LastWords(w.text));
            } else {
                run->level = w.job.level;
                run->seed = w.job.seed;
                report.runs.push_back(*run);
            }
            // Deleting each folder at once keeps the disk space in use tied to the runs in
            // progress, not to the whole batch.
            std::filesystem::remove_all(w.dir, ec);
            // Both lists lose the same place, and i stays put because the next worker has moved
            // into it. The reference w must not be used after this.
            fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            Progress(++done, total, terminal);
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(root, ec);

    std::fputs(report.Table().c_str(), stdout);
    double simulated = 0.0;
    for (const BalanceReport::Run& r : report.runs)
        simulated += r.launchSeconds;
    std::printf("%d runs, %.0f s of play simulated in %.1f s with %d job%s: %.0fx real time\n",
                static_cast<int>(report.runs.size()), simulated, wall, jobs, jobs == 1 ? "" : "s",
                wall > 0 ? simulated / wall : 0.0);

    // A failed CSV does not keep the chart from being tried; either failure turns the code to 1.
    int code = 0;
    const std::string stem =
        (options.out / (std::string("balance-") + game::PersonalBests::ModeName(options.mode)))
            .string();
    if (!engine::AtomicFile::Write(stem + ".csv", report.Csv())) code = 1;
    BalanceChart chart(data.ghost.chartWidth, data.ghost.chartHeight);
    chart.Draw(report, assets / "fonts" / "DejaVuSans.ttf");
    std::string error;
    if (!chart.Write(stem + ".png", error)) {
        std::fprintf(stderr, "lanesplit: %s\n", error.c_str());
        code = 1;
    }
    if (code == 0) std::printf("Wrote %s.csv and %s.png\n", stem.c_str(), stem.c_str());
    for (const std::string& f : failures)
        std::fprintf(stderr, "lanesplit: a run failed: %s\n", f.c_str());
    // Failed runs make the exit code 1 even when both files were written; the figures then cover
    // only the runs that succeeded.
    return failures.empty() ? code : 1;
}

}  // namespace app
