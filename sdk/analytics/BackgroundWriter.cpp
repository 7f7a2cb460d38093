/*
 * Queues jobs under one mutex and runs them in batches on a single thread. Jobs gather text per
 * file in pending_, which is written out once the whole batch has run. The counters posted_ and
 * finished_ let Flush wait for a given point in the queue, and a second mutex guards the work
 * going back to the main thread.
 */
#include "sdk/analytics/BackgroundWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace sdk {

// thread_ is the last member declared, so the mutexes and queues that Loop uses exist before it
// starts.
BackgroundWriter::BackgroundWriter() : ModuleSystem(this), thread_([this] { Loop(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

// No wake-up call: the thread looks every kPeriod, so a frame that posts pays no
// system call (only Flush and the destructor wake it).
void BackgroundWriter::Post(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    ++posted_;
}

void BackgroundWriter::Append(std::filesystem::path file, std::string line) {
    Post([file = std::move(file), line = std::move(line)](BackgroundWriter& w) {
        w.Write(file, line);
    });
}

void BackgroundWriter::Flush() {
    std::unique_lock lock(mutex_);
    // With 5 posted and 3 finished the wait ends once finished_ reaches 5; jobs posted meanwhile
    // don't prolong it.
    const uint64_t target = posted_;
    if (finished_ >= target) return;
    flushing_ = true;
    wake_.notify_one();
    done_.wait(lock, [&] { return finished_ >= target; });
    flushing_ = false;
}

void BackgroundWriter::Write(const std::filesystem::path& file, std::string_view line) {
    std::string& text = pending_[file];
    text.append(line);
    text.push_back('\n');
}

void BackgroundWriter::PostToMain(std::function<void()> work) {
    std::lock_guard lock(mainMutex_);
    mainWork_.push_back(std::move(work));
}

void BackgroundWriter::RunMainThreadWork() {
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap, so work may take its time or call PostToMain, whose
        // addition then runs at the next call.
        std::lock_guard lock(mainMutex_);
        if (mainWork_.empty()) return;
        work.swap(mainWork_);
    }
    for (auto& w : work)
        w();
}

void BackgroundWriter::Loop() {
    std::vector<Job> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, kPeriod,
                           [&] { return stopping_ || (flushing_ && !jobs_.empty()); });
            // Stopping counts only once the queue is empty, so jobs still queued at destruction
            // are run and written first.
            if (jobs_.empty()) {
                if (stopping_) return;  // and everything is written
                continue;
            }
            // Jobs run outside the lock, so Post never waits for the disk.
            batch.swap(jobs_);
        }
        for (Job& job : batch)
            job(*this);
        WritePending();
        {
            std::lock_guard lock(mutex_);
            // Counted only after WritePending, because Flush promises written lines, not just
            // finished jobs.
            finished_ += batch.size();
        }
        batch.clear();
        done_.notify_all();
    }
}

// Each file is opened for appending, written and closed again, so nothing waits
// in a buffer of ours between two batches.
void BackgroundWriter::WritePending() {
    for (auto& [file, text] : pending_) {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        FILE* f = std::fopen(file.c_str(), "ab");
        if (!f) {
            ReportOnce(file, std::strerror(errno));
            continue;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // Saved before fclose, which may overwrite errno.
        const int writeError = errno;
        const bool closed = std::fclose(f) == 0;
        if (!written || !closed)
            ReportOnce(file, std::strerror(written ? errno : writeError));
        else
            reported_.erase(file);
    }
    pending_.clear();
}

// A successful write takes the file out of reported_, so a later failure is logged again.
void BackgroundWriter::ReportOnce(const std::filesystem::path& file, const std::string& problem) {
    if (!reported_.insert(file).second) return;
    PostToMain([message = "Cannot append to " + file.string() + ": " + problem +
                          " (its lines are dropped until it can be written)"] {
        engine::Log::Error(message);
    });
}

}  // namespace sdk
