#include "game/sound/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "game/sound/ClipRecipeReader.h"
#include "game/sound/ClipSynth.h"

namespace game {

namespace {

// Runs task(0) .. task(count - 1) on as many threads as the machine has cores.
template <class Task>
void InParallel(size_t count, const Task& task) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++)
            task(i);
    };
    const size_t workers =
        std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (size_t w = 1; w < workers; ++w)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
}

}  // namespace

std::variant<int, std::string> SoundBank::Load(const std::filesystem::path& file,
                                               engine::AudioClipLibrary& library) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string(), library);
}

std::variant<int, std::string> SoundBank::LoadText(std::string_view json, std::string_view fileName,
                                                   engine::AudioClipLibrary& library) {
    auto read = ClipRecipeReader::Read(json, fileName);
    if (auto* error = std::get_if<std::string>(&read)) return std::move(*error);
    const ClipSet& set = std::get<ClipSet>(read);

    // Every piece of every clip (a clip's own layers, a distinct note of its music)
    // renders on its own; worker threads take the costliest left until none are,
    // then mix the clips. Start-up time is most of what synthesis costs the player.
    std::vector<ClipSynth> synths;
    synths.reserve(set.clips.size());
    struct Job {
        size_t clip;
        int piece;
        double cost;
    };
    std::vector<Job> jobs;
    for (size_t i = 0; i < set.clips.size(); ++i) {
        synths.emplace_back(set.clips[i], set.sampleRate);
        for (int k = 0; k < synths[i].pieceCount(); ++k)
            jobs.push_back({i, k, synths[i].pieceCost(k)});
    }
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
    std::vector<std::vector<float>> samples(set.clips.size());
    InParallel(jobs.size(), [&](size_t j) { synths[jobs[j].clip].RenderPiece(jobs[j].piece); });
    InParallel(synths.size(), [&](size_t i) { samples[i] = synths[i].Finish(); });

    std::vector<engine::AudioClipPtr> made;
    made.reserve(set.clips.size());
    for (size_t i = 0; i < set.clips.size(); ++i) {
        const ClipRecipe& recipe = set.clips[i];
        if (samples[i].empty()) {
            return std::string(fileName) + ": /clips/" + std::to_string(i) +
                   ": renders silence (every layer or track is at volume 0?)";
        }
        made.push_back(engine::AudioClip::Create(recipe.name, recipe.stereo ? 2 : 1, set.sampleRate,
                                                 std::move(samples[i])));
    }
    for (auto& clip : made)
        library.Add(std::move(clip));
    return static_cast<int>(made.size());
}

}  // namespace game
