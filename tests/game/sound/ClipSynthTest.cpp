// The synthesiser's building blocks: pitch, sweeps, note timing, loop tails,
// panning and the final level.
#include <gtest/gtest.h>

#include <cmath>

#include "game/sound/ClipRecipeReader.h"
#include "game/sound/ClipSynth.h"

using game::ClipRecipe;
using game::ClipRecipeReader;
using game::ClipSynth;

namespace {

// Builds small clip recipes in code, renders them at 44100 Hz and measures the float buffer that
// comes back, with no stored reference sound. Pitch is read from sign changes, loudness and
// silence from summed squares. ToneRecipe feeds the mono tests of waves and sweeps, OneBar the
// stereo tests of timing, panning and tails. The last two tests leave the synthesiser out and
// check what ClipRecipeReader makes of note names and pattern text.
constexpr int kRate = 44100;

// Counts sign changes, with zero taken as positive. A tone changes sign twice per cycle, so the
// count over half a second equals its frequency in hertz. There is no bounds check: `to` must not
// exceed the size of `x`.
int Crossings(const std::vector<float>& x, size_t from, size_t to, int stride = 1) {
    int n = 0;
    for (size_t i = from + stride; i < to; i += stride) {
        if ((x[i - stride] < 0.0f) != (x[i] < 0.0f)) ++n;
    }
    return n;
}

// Sums squares up to the smaller of `to` and the buffer's end. Adding in double keeps very quiet
// samples from being lost in a long sum, which the near-silence limits depend on.
double Energy(const std::vector<float>& x, size_t from, size_t to) {
    double e = 0.0;
    for (size_t i = from; i < to && i < x.size(); ++i)
        e += static_cast<double>(x[i]) * x[i];
    return e;
}

ClipRecipe ToneRecipe(ClipRecipe::Wave wave, float hz, float endHz = 0.0f) {
    ClipRecipe r;
    r.name = "test";
    r.duration = 1.0f;
    ClipRecipe::Layer l;
    l.wave = wave;
    l.frequency = hz;
    l.endFrequency = endHz;
    r.layers.push_back(l);
    return r;
}

TEST(ClipSynth, WavesSoundAtTheirFrequencyAndReachThePeak) {
    for (auto wave : {ClipRecipe::Wave::Sine, ClipRecipe::Wave::Triangle, ClipRecipe::Wave::Saw,
                      ClipRecipe::Wave::Square}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const auto x = ClipSynth::Render(ToneRecipe(wave, 220.0f), kRate);
        ASSERT_EQ(x.size(), static_cast<size_t>(kRate));
        // The first 2000 samples, about 45 ms, are skipped so that the onset of the note does not
        // affect the count.
        EXPECT_NEAR(Crossings(x, 2000, 2000 + kRate / 2), 220, 3);  // half a second
        float peak = 0.0f;
        for (float v : x)
            peak = std::max(peak, std::fabs(v));
        EXPECT_NEAR(peak, 0.9f, 1e-4f);
    }
}

TEST(ClipSynth, PitchSweepsFromStartToEnd) {
    const auto x = ClipSynth::Render(ToneRecipe(ClipRecipe::Wave::Sine, 200.0f, 800.0f), kRate);
    // 4410 samples are a tenth of a second, so crossings times 5 give hertz, and the tolerance of
    // 10 allows two crossings. Equal ratios in equal times give 200 * 4^0.05 = 214 at the middle
    // of the first tenth and 200 * 4^0.95 = 747 at the middle of the last.
    const size_t tenth = kRate / 10;
    // An even sweep in pitch: about 214 Hz over the first tenth, 747 Hz over the last.
    EXPECT_NEAR(Crossings(x, 0, tenth) * 5, 214, 10);
    EXPECT_NEAR(Crossings(x, x.size() - tenth, x.size()) * 5, 747, 10);
}

// `pattern` needs at least four characters: 'A' places a 440 Hz note of one beat, anything else is
// a rest. Four half-second beats fill the two seconds exactly, so a note on the last beat can ring
// on only past the end.
ClipRecipe OneBar(const char* pattern, bool loop, float release) {
    ClipRecipe r;
    r.name = "bar";
    r.tempo = 120.0f;  // a beat is half a second
    r.duration = 2.0f;
    r.loop = loop;
    r.stereo = true;
    ClipRecipe::Instrument inst;
    ClipRecipe::Layer l;
    l.envelope.release = release;
    inst.layers.push_back(l);
    r.instruments.push_back(inst);
    ClipRecipe::Track t;
    t.pan = 0.8f;
    // Steps of one beat, as the reader would make them from `pattern`.
    for (int beat = 0; beat < 4; ++beat) {
        if (pattern[beat] == 'A') t.notes.push_back({static_cast<double>(beat), 1.0, 440.0f, 1.0f});
    }
    r.tracks.push_back(t);
    return r;
}

TEST(ClipSynth, NotesSoundOnTheirBeatsAndPanned) {
    const auto x = ClipSynth::Render(OneBar("A..A", false, 0.01f), kRate);
    ASSERT_EQ(x.size(), 2u * 2 * kRate);
    const size_t beat = kRate / 2 * 2;  // interleaved samples per beat
    EXPECT_GT(Energy(x, 0, beat), 100.0);
    // The 2000 samples are 1000 stereo frames, about 23 ms, which leaves room for the first note's
    // 10 ms release before silence is demanded.
    EXPECT_LT(Energy(x, beat + 2000, 3 * beat), 1e-6);
    EXPECT_GT(Energy(x, 3 * beat, 4 * beat), 100.0);
    double left = 0.0, right = 0.0;
    for (size_t i = 0; i < x.size(); i += 2) {
        left += x[i] * x[i];
        right += x[i + 1] * x[i + 1];
    }
    // Four times the energy means twice the amplitude, which a pan of 0.8 to the right must at
    // least reach.
    EXPECT_GT(right, 4.0 * left);
}

TEST(ClipSynth, ALoopCarriesTailsToItsStartAndAOneShotEndsQuiet) {
    // The last beat's note rings for a second past the end of the bar.
    const auto loop = ClipSynth::Render(OneBar("...A", true, 1.0f), kRate);
    const auto once = ClipSynth::Render(OneBar("...A", false, 1.0f), kRate);
    const size_t tenth = 2 * kRate / 10;
    EXPECT_GT(Energy(loop, 0, tenth), 1.0);
    // Exactly zero, since the one-shot's only note starts at 1.5 s. In the loop the same tenth of
    // a second holds the tail wrapped round from the end.
    EXPECT_EQ(Energy(once, 0, tenth), 0.0);
    EXPECT_LT(std::fabs(once[once.size() - 1]), 1e-6f);
}

TEST(ClipRecipeReader, NoteNames) {
    struct Case {
        const char* name;
        float hz;
    };
    // Equal temperament from A4: C4 lies nine semitones below, 440 * 2^(-9/12) = 261.626. The
    // names expected to give 0 are not accepted as notes: an unknown letter, a missing octave, an
    // octave too high and a lower-case letter.
    for (const Case& c : {Case{"A4", 440.0f}, Case{"C4", 261.626f}, Case{"C#5", 554.365f},
                          Case{"Eb3", 155.563f}, Case{"A0", 27.5f}, Case{"H4", 0.0f},
                          Case{"A", 0.0f}, Case{"A9", 0.0f}, Case{"a4", 0.0f}, Case{"C#", 0.0f}}) {
        EXPECT_NEAR(ClipRecipeReader::NoteFrequency(c.name), c.hz, 0.01f) << c.name;
    }
}

TEST(ClipRecipeReader, PatternsHoldChordsAndRepeatTheirBars) {
    const auto read = ClipRecipeReader::Read(R"({
        "instruments": {"keys": {"pitch": "C4", "layers": [{}]}},
        "clips": [{"name": "M", "tempo": 120, "bars": 2, "tracks": [
            {"instrument": "keys", "step": 1, "transpose": 12, "pattern": ["A3+C4 - . x"]}]}]})",
                                             "clips.json");
    // The streamed std::get runs only when the assertion fails, which is when the variant holds
    // the error text.
    ASSERT_TRUE(std::holds_alternative<game::ClipSet>(read)) << std::get<std::string>(read);
    const ClipRecipe& r = std::get<game::ClipSet>(read).clips[0];
    EXPECT_FLOAT_EQ(r.duration, 4.0f);
    const auto& notes = r.tracks[0].notes;
    // The single bar of pattern is played twice to fill the two bars. Notes come in order of time,
    // so notes[3] is the chord's first note again, four beats later.
    ASSERT_EQ(notes.size(), 6u);  // per bar: two held chord notes and one hit
    EXPECT_DOUBLE_EQ(notes[0].beats, 2.0);
    EXPECT_NEAR(notes[0].frequency, 440.0f, 0.01f);  // A3 an octave up
    EXPECT_DOUBLE_EQ(notes[2].beat, 3.0);
    EXPECT_NEAR(notes[2].frequency, 261.63f, 0.01f);  // a hit plays the pitch as written
    EXPECT_DOUBLE_EQ(notes[3].beat, 4.0);
}

}  // namespace
