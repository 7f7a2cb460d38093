// BackgroundWriter: the one thread that writes the game's diagnostic files —
// the analytics events and the event log — so that no frame waits for the disk.
// The main thread hands it jobs (usually lines to append); the thread runs them
// in order, appends what they wrote to the files, then closes them; it looks
// for work every 50 ms, so a line reaches the system within that. Its destructor writes whatever is
// still queued before it returns (the game's quit).
//
// Work the thread hands back (a dependency check's answer, a failure to report)
// runs on the main thread at the start of the next frame. A file that cannot be
// opened or written is reported once, in the log, and its lines are dropped;
// the game goes on. Made by whoever builds the engine, beside the analytics
// service (GameHost, test fixtures).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/ModuleSystem.h"

namespace sdk {

class BackgroundWriter final : public engine::ModuleSystem<BackgroundWriter> {
public:
    /// Runs on the writer's thread; Write is what it may call on the writer.
    using Job = std::function<void(BackgroundWriter&)>;

    BackgroundWriter();
    /// Writes everything queued, then stops the thread.
    ~BackgroundWriter() override;

    /// Any thread: queues `job` for the writer's thread.
    void Post(Job job);
    /// Any thread: queues `line` (a line end is added) for the end of `file`.
    void Append(std::filesystem::path file, std::string line);
    /// Main thread: waits until every job queued so far has run and its lines are written.
    void Flush();

    /// Writer's thread, inside a job: adds `line` and a line end to what goes to `file`.
    void Write(const std::filesystem::path& file, std::string_view line);
    /// Writer's thread, inside a job: makes sure `file` exists (empty when it is new).
    void Create(const std::filesystem::path& file) { pending_[file]; }
    /// Writer's thread: runs `work` on the main thread at the start of the next frame.
    void PostToMain(std::function<void()> work);

    /// Main thread: runs the work the writer's thread handed back (the frame does this).
    void RunMainThreadWork();
    void BeginFrame() override { RunMainThreadWork(); }

    /// How often the thread looks for work: the longest a line waits before it is
    /// written, unless Flush asks sooner.
    static constexpr std::chrono::milliseconds kPeriod{50};

private:
    void Loop();
    void WritePending();
    void ReportOnce(const std::filesystem::path& file, const std::string& problem);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Job> jobs_;
    uint64_t posted_ = 0;
    uint64_t finished_ = 0;
    bool stopping_ = false;
    bool flushing_ = false;

    std::mutex mainMutex_;
    std::vector<std::function<void()>> mainWork_;

    // The writer's thread only.
    std::map<std::filesystem::path, std::string> pending_;
    std::set<std::filesystem::path> reported_;

    std::thread thread_;
};

}  // namespace sdk
