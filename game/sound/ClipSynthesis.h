// ClipSynthesis: makes the clips of a clip set — first each clip with its
// length but no samples (AudioClip::CreateUnfilled), so that they can be
// registered at once, then their samples, spreading the pieces of every clip
// (ClipSynth) over worker threads. SoundBank runs one to the end
// at once; the game starts one in the background at launch, so that its first
// frame does not wait for the sound: each clip plays once its samples are
// there (the clips take a few tens of milliseconds on a desktop's cores). In the
// background the clips are made one after another, the costliest first, so only
// a clip or two hold their mix at a time.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/sound/ClipRecipeReader.h"

namespace game {

class ClipSynth;

class ClipSynthesis {
public:
    /// Plans the set and makes its clips, unfilled.
    explicit ClipSynthesis(ClipSet set);
    /// Stops between two pieces (clips not made by then stay silent) and waits.
    ~ClipSynthesis();
    ClipSynthesis(const ClipSynthesis&) = delete;
    ClipSynthesis& operator=(const ClipSynthesis&) = delete;

    /// Makes every clip on the calling thread and `workers` - 1 more, the costliest
    /// pieces of the whole set first. The index of the first clip whose mix is
    /// silent (it is left unfilled), or -1.
    int Run(int workers);
    /// Starts making the clips on `workers` threads of its own and returns.
    void Start(int workers);
    /// Waits for Start's threads to end.
    void Wait();
    /// Every clip has its samples (or was found silent).
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    /// The clips, in the order of the set's recipes.
    const std::vector<std::shared_ptr<engine::AudioClip>>& clips() const { return clips_; }

    /// Worker threads for the background: most of the cores, leaving one to the game.
    static int BackgroundWorkers();

private:
    struct Job {
        size_t clip;
        int piece;
    };
    void Work(const std::vector<Job>& jobs);
    void Plan(bool clipByClip, std::vector<Job>& jobs);

    ClipSet set_;
    std::vector<std::shared_ptr<engine::AudioClip>> clips_;
    std::vector<std::unique_ptr<ClipSynth>> synths_;
    std::vector<std::unique_ptr<std::atomic<int>>> left_;  // pieces still to render, per clip
    std::vector<Job> jobs_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> silent_{-1};
    std::vector<std::thread> threads_;
};

}  // namespace game
