#include "game/sound/ClipSynthesis.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/sound/ClipSynth.h"

namespace game {
namespace {

// The pieces are large and short-lived, and the C library keeps what they took
// (tens of megabytes, in every worker's arena) for later allocations that never
// come: once the clips are made it is handed back.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

ClipSynthesis::ClipSynthesis(ClipSet set) : set_(std::move(set)) {
    // The synths keep references to their recipes, which stay put in set_ from here on.
    for (const ClipRecipe& recipe : set_.clips) {
        synths_.push_back(std::make_unique<ClipSynth>(recipe, set_.sampleRate));
        const ClipSynth& synth = *synths_.back();
        left_.push_back(std::make_unique<std::atomic<int>>(synth.pieceCount()));
        clips_.push_back(engine::AudioClip::CreateUnfilled(recipe.name, recipe.stereo ? 2 : 1,
                                                           set_.sampleRate, synth.frames()));
    }
}

ClipSynthesis::~ClipSynthesis() {
    stop_.store(true, std::memory_order_relaxed);
    const bool background = !threads_.empty();
    Wait();
    // The log belongs to the main thread, so what the workers found is told here.
    if (const int silent = silent_.load(); background && silent >= 0) {
        engine::Log::Error("clip \"" + set_.clips[static_cast<size_t>(silent)].name +
                           "\" renders silence");
    }
}

void ClipSynthesis::Plan(bool clipByClip, std::vector<Job>& jobs) {
    jobs.clear();
    std::vector<double> clipCost(synths_.size(), 0.0);
    for (size_t i = 0; i < synths_.size(); ++i) {
        for (int k = 0; k < synths_[i]->pieceCount(); ++k) {
            jobs.push_back({i, k});
            clipCost[i] += synths_[i]->pieceCost(k);
        }
    }
    // Costliest first, so that no long piece starts last and keeps the rest waiting.
    const auto cost = [&](const Job& j) { return synths_[j.clip]->pieceCost(j.piece); };
    std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) {
        if (clipByClip && a.clip != b.clip) {
            if (clipCost[a.clip] != clipCost[b.clip]) return clipCost[a.clip] > clipCost[b.clip];
            return a.clip < b.clip;
        }
        return cost(a) > cost(b);
    });
}

void ClipSynthesis::Work(const std::vector<Job>& jobs) {
    for (size_t j = next_++; j < jobs.size(); j = next_++) {
        if (stop_.load(std::memory_order_relaxed)) return;
        const Job& job = jobs[j];
        ClipSynth& synth = *synths_[job.clip];
        synth.RenderPiece(job.piece);
        // The last piece of a clip done: the clip is finished, by whoever rendered it.
        if (left_[job.clip]->fetch_sub(1) != 1) continue;
        // A clip that comes out silent (its recipe is checked for that as it is read)
        // stays unfilled.
        const std::vector<float> samples = synth.Finish();
        if (samples.empty() || !clips_[job.clip]->Fill(samples)) {
            int none = -1;
            silent_.compare_exchange_strong(none, static_cast<int>(job.clip));
        }
    }
}

int ClipSynthesis::Run(int workers) {
    Plan(false, jobs_);
    std::vector<std::thread> pool;
    for (int w = 1; w < std::min<int>(workers, static_cast<int>(jobs_.size())); ++w)
        pool.emplace_back([this] { Work(jobs_); });
    Work(jobs_);
    for (std::thread& t : pool)
        t.join();
    finished_.store(true, std::memory_order_release);
    return silent_.load();
}

void ClipSynthesis::Start(int workers) {
    if (!threads_.empty()) return;
    Plan(true, jobs_);
    const int count = std::max(1, std::min<int>(workers, static_cast<int>(jobs_.size())));
    auto running = std::make_shared<std::atomic<int>>(count);
    for (int w = 0; w < count; ++w) {
        threads_.emplace_back([this, running] {
            Work(jobs_);
            if (running->fetch_sub(1) != 1) return;
            ReturnFreedMemory();
            finished_.store(true, std::memory_order_release);
        });
    }
}

void ClipSynthesis::Wait() {
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

int ClipSynthesis::BackgroundWorkers() {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(cores - 1, 1, 4);
}

}  // namespace game
