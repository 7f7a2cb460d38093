// The game's clip set as shipped in assets/audio/clips.json, and what a
// malformed clip file reports.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/CapturingLogSink.h"
#include "game/sound/SoundBank.h"

using engine::AudioClipLibrary;
using game::SoundBank;

namespace {

// Loads the game's clip file into an AudioClipLibrary, both at once and in the background, and
// measures the clips: length, level, loop joins and channels. The GameClips fixture shares one
// rendered library, its load result and the parsed JSON among its tests, which only read them.
// Tests that register or load clips themselves use a library of their own. The ClipFileErrors
// cases pass small faulty texts to LoadText and check the message and that the library stays
// empty.
const std::string kClipsFile = std::string(LANESPLIT_SOURCE_ASSETS_DIR) + "/audio/clips.json";

// The shared state is static because GoogleTest builds a new fixture object for each test, which
// would otherwise mean rendering the whole set again every time.
class GameClips : public ::testing::Test {
protected:
    // Synthesised once for the whole suite.
    static void SetUpTestSuite() {
        library_ = std::make_unique<AudioClipLibrary>();
        // The result is kept rather than asserted here, so that the first test can report the
        // loader's message.
        result_ = SoundBank::Load(kClipsFile, *library_);
        std::ifstream in(kClipsFile);
        // Parsed apart from the bank's own reader, so that the expected lengths come from the
        // file's numbers and not from the code under test.
        doc_ = nlohmann::json::parse(in);
    }
    static void TearDownTestSuite() { library_.reset(); }

    /// The clip's length as the file states it: its duration, or its bars at its tempo.
    static double StatedLength(const std::string& name) {
        for (const auto& c : doc_["clips"]) {
            if (c["name"] != name) continue;
            if (c.contains("duration")) return c["duration"].get<double>();
            // Bars times beats times seconds per beat: 8 bars of 4 beats at tempo 120 last 8 * 4 *
            // 60 / 120 = 16 s. A clip without beatsPerBar counts 4.
            return c["bars"].get<double>() * c.value("beatsPerBar", 4) * 60.0 /
                   c["tempo"].get<double>();
        }
        // No clip can have a negative length, so a name absent from the file fails the comparison.
        return -1.0;
    }

    static std::unique_ptr<AudioClipLibrary> library_;
    static std::variant<int, std::string> result_;
    static nlohmann::json doc_;
};

std::unique_ptr<AudioClipLibrary> GameClips::library_;
std::variant<int, std::string> GameClips::result_;
nlohmann::json GameClips::doc_;

// `loop` selects the clips for the loop-point test; the other tests go by the name alone.
struct Expected {
    const char* name;
    bool loop;
};

// Every clip the game's settings and components refer to.
const Expected kGameClips[] = {
    {"EngineHum", true},      {"CarEngineA", true},     {"CarEngineB", true},
    {"CarEngineC", true},     {"Horn", true},           {"Siren", true},
    {"ButtonClick", false},   {"PanelSwitch", false},   {"BikeChange", false},
    {"Coin", false},          {"CoinsFly", false},      {"Checkpoint", false},
    {"Crash", false},         {"NearMiss", false},      {"LabelSlide", false},
    {"CountingPoints", true}, {"BombTick", false},      {"WinJingle", true},
    {"MenuMusic", true},      {"GameplayMusic1", true}, {"GameplayMusic2", true},
};

TEST_F(GameClips, EveryNamedClipExistsWithItsLengthAndSound) {
    ASSERT_TRUE(std::holds_alternative<int>(result_)) << std::get<std::string>(result_);
    for (const Expected& e : kGameClips) {
        SCOPED_TRACE(e.name);
        const engine::AudioClipPtr clip = library_->Find(e.name);
        ASSERT_TRUE(clip);
        // A clip holds a whole number of frames, so its length may differ from the stated one by
        // up to one frame.
        EXPECT_NEAR(clip->length(), StatedLength(e.name), 1.0 / clip->frequency());

        // samples() counts frames, while sample(i) takes an index into interleaved data, hence the
        // factor of channels.
        const int n = clip->samples() * clip->channels();
        double sum = 0.0;
        float peak = 0.0f;
        for (int i = 0; i < n; ++i) {
            sum += static_cast<double>(clip->sample(i)) * clip->sample(i);
            peak = std::max(peak, std::fabs(clip->sample(i)));
        }
        // Root mean square over all channels; 0.01 is 40 dB below full scale. A peak test alone
        // would let a clip pass that is one click and otherwise silent.
        EXPECT_GT(std::sqrt(sum / n), 0.01) << "too quiet";
        EXPECT_LE(peak, 1.0f);
    }
}

TEST_F(GameClips, MadeInTheBackgroundTheyAreThereAtOnceAndSoundTheSame) {
    // As a launch makes them: every clip is there with its length before any sample is
    // made, and once made they are the clips made at once (to the last bit but one:
    // the pieces of a clip are added up in whatever order they were rendered in).
    AudioClipLibrary library;
    // Declared after `library`, so the synthesis is destroyed before the library its clips were
    // registered in.
    auto made = SoundBank::Register(kClipsFile, library);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::ClipSynthesis>>(made));
    game::ClipSynthesis& synthesis = *std::get<std::unique_ptr<game::ClipSynthesis>>(made);
    EXPECT_EQ(library.count(), library_->count());
    for (const Expected& e : kGameClips) {
        const engine::AudioClipPtr clip = library.Find(e.name);
        ASSERT_TRUE(clip) << e.name;
        // This has to be checked before Start: registering must give a clip its length without
        // rendering it.
        EXPECT_FALSE(clip->ready()) << e.name;
        EXPECT_EQ(clip->samples(), library_->Find(e.name)->samples()) << e.name;
    }
    synthesis.Start(3);
    // The samples are read only after Wait, when no rendering is left to change them.
    synthesis.Wait();
    EXPECT_TRUE(synthesis.finished());
    for (const Expected& e : kGameClips) {
        SCOPED_TRACE(e.name);
        const engine::AudioClipPtr clip = library.Find(e.name);
        const engine::AudioClipPtr atOnce = library_->Find(e.name);
        ASSERT_TRUE(clip->ready());
        // Compared as the stored 16-bit integers, so the 1 allowed is the smallest step a sample
        // can take. Float sums vary slightly with the order of adding, which can tip the rounding
        // either way.
        int worst = 0;
        for (int i = 0; i < clip->samples() * clip->channels(); ++i)
            worst = std::max(worst, std::abs(clip->data()[i] - atOnce->data()[i]));
        EXPECT_LE(worst, 1);
    }
}

TEST(SoundBank, ASynthesisLeftUnfinishedStopsCleanly) {
    // A launch that ends while its clips are still being made stops the synthesis;
    // the clips not made stay silent.
    AudioClipLibrary library;
    auto made = SoundBank::Register(kClipsFile, library);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::ClipSynthesis>>(made));
    auto& synthesis = std::get<std::unique_ptr<game::ClipSynthesis>>(made);
    synthesis->Start(2);
    // Destroys the synthesis while it may still be rendering. The destructor must return, and the
    // library's clips must stay usable afterwards, as the next lines look them up.
    synthesis.reset();
    // At least one of the three must be unfinished: a destructor that completed all the work
    // before returning would fail here.
    EXPECT_FALSE(library.Find("MenuMusic")->ready() && library.Find("ButtonClick")->ready() &&
                 library.Find("GameplayMusic2")->ready());
}

TEST_F(GameClips, LoopsJoinWithoutAClick) {
    // Across the loop point a loop moves no further than it does inside itself.
    for (const Expected& e : kGameClips) {
        if (!e.loop) continue;
        SCOPED_TRACE(e.name);
        const engine::AudioClipPtr clip = library_->Find(e.name);
        ASSERT_TRUE(clip);
        const int ch = clip->channels(), frames = clip->samples();
        const auto d = [&](int i) { return clip->sample(i); };
        // Each of the two samples is rounded to 16 bits on its own.
        const float rounding = 2.0f * engine::AudioClip::kToFloat;
        // Each channel is checked by itself, because neighbours in interleaved data belong to
        // different channels. With 1000 stereo frames, the right channel's join compares sample 1
        // with sample 999 * 2 + 1 = 1999.
        for (int c = 0; c < ch; ++c) {
            // The clip sets its own limit: a bright or noisy loop has large steps anyway and may
            // have one at the join, while a smooth hum may not.
            float largestStep = 0.0f;
            for (int i = 1; i < frames; ++i) {
                largestStep = std::max(largestStep, std::fabs(d(i * ch + c) - d((i - 1) * ch + c)));
            }
            EXPECT_LE(std::fabs(d(c) - d((frames - 1) * ch + c)), largestStep + rounding);
        }
    }
}

TEST_F(GameClips, MusicIsStereoAndThereAreTwoGameplayTracks) {
    for (const char* name : {"MenuMusic", "GameplayMusic1", "GameplayMusic2"}) {
        const engine::AudioClipPtr clip = library_->Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->channels(), 2) << name;
        EXPECT_GE(clip->length(), 8.0f) << name;
    }
}

// One faulty file. `name` becomes the end of the test's name, so it must be unique and made of
// letters and digits; `message` is only the beginning of the expected text.
struct BadFile {
    const char* name;
    const char* json;
    const char* message;
};

class ClipFileErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(ClipFileErrors, NameTheFileThePlaceAndTheProblem) {
    const BadFile& b = GetParam();
    AudioClipLibrary library;
    const auto result = SoundBank::LoadText(b.json, "clips.json", library);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    // rfind from position 0 can match only at the very start, so this tests for a prefix. It lets
    // a case such as "must be sine" leave out the rest of the list.
    EXPECT_EQ(std::get<std::string>(result).rfind(b.message, 0), 0u)
        << std::get<std::string>(result);
    // A rejected file adds nothing, not even the good clips before the faulty one: in
    // DuplicateName the first clip is valid by itself.
    EXPECT_EQ(library.count(), 0);
}

// A complete, valid clip. Being a string literal, it joins the literals next to it, which is how
// DuplicateName lists it twice.
#define TONE R"({"name":"T","duration":0.1,"layers":[{"frequency":440}]})"
// An object member without the outer braces: the cases put "{" before it and go on with a comma.
#define INSTR R"("instruments":{"beep":{"layers":[{"wave":"square"}]}})"

// Messages give the file, the place and the problem. Places are JSON pointers counting from 0,
// while steps, lines and columns count from 1: in BadStep, "pattern/0: step 2" is the second step
// of the first bar. NotJson has no pointer, as nothing was parsed; column 13 is the stray brace.
// In ShortBar the second bar "A4 - -" has three steps of the four needed. The silent cases are
// well formed and are refused for what they would render.
INSTANTIATE_TEST_SUITE_P(
    SoundBank, ClipFileErrors,
    ::testing::Values(
        BadFile{"NotJson", "{\n \"clips\": [ }", "clips.json: line 2, column 13: not valid JSON"},
        BadFile{"NoClips", "{}", "clips.json: /clips: missing"},
        BadFile{"RootNotObject", "[]", "clips.json: /: expected an object, found a list"},
        BadFile{"UnknownKey", R"({"clips":[{"name":"T","duration":0.1,"layers":[{"atack":1}]}]})",
                "clips.json: /clips/0/layers/0/atack: unknown key \"atack\""},
        BadFile{"WrongKind", R"({"clips":[{"name":"T","duration":"long","layers":[{}]}]})",
                "clips.json: /clips/0/duration: expected a number, found a text"},
        BadFile{"OutOfRange", R"({"clips":[{"name":"T","duration":1,"layers":[{"attack":-1}]}]})",
                "clips.json: /clips/0/layers/0/attack: -1 is outside 0 .. 30"},
        BadFile{"BadWave", R"({"clips":[{"name":"T","duration":1,"layers":[{"wave":"pulse"}]}]})",
                "clips.json: /clips/0/layers/0/wave: must be sine"},
        BadFile{"BadNoteName",
                R"({"clips":[{"name":"T","duration":1,"layers":[{"frequency":"H4"}]}]})",
                "clips.json: /clips/0/layers/0/frequency: \"H4\" is not a note name"},
        BadFile{"DuplicateName", "{\"clips\":[" TONE "," TONE "]}",
                "clips.json: /clips/1/name: another clip is named \"T\""},
        BadFile{"NeitherLayersNorTracks", R"({"clips":[{"name":"T","duration":1}]})",
                "clips.json: /clips/0: needs either \"layers\" or \"tracks\""},
        BadFile{"Silent", R"({"clips":[{"name":"T","duration":1,"layers":[{"volume":0}]}]})",
                "clips.json: /clips/0: renders silence"},
        BadFile{"SilentMusic", "{" INSTR R"(,"clips":[{"name":"M","tempo":120,"bars":1,
                   "tracks":[{"instrument":"beep","volume":0,"pattern":["A4 . . ."]}]}]})",
                "clips.json: /clips/0: renders silence"},
        BadFile{"UnknownInstrument", "{" INSTR R"(,"clips":[{"name":"M","tempo":120,"bars":1,
                   "tracks":[{"instrument":"bop","pattern":["A4 . . ."]}]}]})",
                "clips.json: /clips/0/tracks/0/instrument: no instrument named \"bop\""},
        BadFile{"BadStep", "{" INSTR R"(,"clips":[{"name":"M","tempo":120,"bars":1,
                   "tracks":[{"instrument":"beep","pattern":["A4 Q4 . ."]}]}]})",
                "clips.json: /clips/0/tracks/0/pattern/0: step 2: \"Q4\" is not a note"},
        BadFile{"ShortBar", "{" INSTR R"(,"clips":[{"name":"M","tempo":120,"bars":2,
                   "tracks":[{"instrument":"beep","pattern":["A4 . . .","A4 - -"]}]}]})",
                "clips.json: /clips/0/tracks/0/pattern/1: has 3 steps; a bar needs 4"},
        BadFile{"NothingToHold", "{" INSTR R"(,"clips":[{"name":"M","tempo":120,"bars":1,
                   "tracks":[{"instrument":"beep","pattern":["- A4 . ."]}]}]})",
                "clips.json: /clips/0/tracks/0/pattern/0: step 1: nothing to hold"},
        BadFile{"MusicWithDuration",
                "{" INSTR R"(,"clips":[{"name":"M","duration":2,"tempo":120,"bars":1,
                   "tracks":[{"instrument":"beep","pattern":["A4 . . ."]}]}]})",
                "clips.json: /clips/0/duration: music takes its length from tempo and bars"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(SoundBank, AMissingFileSaysSo) {
    AudioClipLibrary library;
    const auto result = SoundBank::Load("/nonexistent/clips.json", library);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    // The whole message is compared here; with nothing read there is no place inside the file to
    // name.
    EXPECT_EQ(std::get<std::string>(result), "/nonexistent/clips.json: cannot be read");
}

}  // namespace
