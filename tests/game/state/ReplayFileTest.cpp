// The replay file: what is written reads back exactly, and bytes that are not a
// whole replay of ours (cut short, changed, with counts they cannot hold) are
// refused with a reason instead of being trusted.
#include "game/state/ReplayFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace game {
namespace {

// Every call builds the same values, so tests can change one copy and compare with another. Later
// checks rely on its sizes, above all three settings and six frame times.
ReplayFile Sample() {
    ReplayFile f;
    f.version = "1.2.3";
    // All eight bytes differ, so a swapped byte order or a lost half would show.
    f.seed = 0x0123456789abcdefULL;
    f.mode = 2;
    f.level = 7;
    f.bike = 3;
    f.fixedPhase = 0.0123;
    f.devKeys = true;
    f.ghostShown = false;
    f.score = 4321.5f;
    f.distance = 2.75f;
    f.nearMisses = 17;
    f.rideSeconds = 88.25f;
    f.completed = true;
    f.prefs = {{.key = "CurrentLevelNo", .kind = ReplayFile::Pref::Kind::Int, .intValue = 7},
               {.key = "musicVolume", .kind = ReplayFile::Pref::Kind::Float, .floatValue = 0.3f},
               {.key = "Bike_01Paint", .kind = ReplayFile::Pref::Kind::Text, .textValue = "AQID"}};
    f.bindings = {{"pause", {27}}, {"throttle", {87, 273}}};
    f.held = {{0, 0, 23, 0, 0, 0}};
    // Runs of equal frame times and single ones, as headless and windowed runs give.
    f.frameTimes = {1.0 / 60, 1.0 / 60, 1.0 / 60, 0.0171, 0.0163, 1.0 / 60};
    // The first number is the frame. Two inputs share frame 3, so the order only has to be
    // non-decreasing, and frames 0 to 5 exist.
    f.inputs = {{0, 0, 23, 0, 0, 0}, {3, 5, 900, 640.5f, 80.25f, 0}, {3, 9, 0, 0.1f, -1, 0}};
    f.clicks = {{1, ReplayFile::Click::Phase::BeforeFrame, "Canvas/PauseButton"},
                {4, ReplayFile::Click::Phase::InUpdate, "Panels/Revive/No"}};
    f.screens = {{0, 1280, 720}, {5, 720, 1280}};
    f.track = {.bike = 3, .sampleSeconds = 0.1f, .positions = {{0, 0.6f, 0}, {0.1f, 0.6f, 1.5f}}};
    f.ghost = {.bike = 1, .sampleSeconds = 0.1f, .positions = {{1, 0.6f, 0}}};
    return f;
}

// Hashes the first n bytes, which lets a caller leave out the check stored at the end. The xor
// before the multiply and both constants must agree with the decoder's check, or resealed bytes
// would be refused as damaged.
uint64_t Fnv(const std::vector<uint8_t>& bytes, size_t n) {
    uint64_t h = 1469598103934665603ULL;
    for (size_t i = 0; i < n; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ULL;
    }
    return h;
}

// Gives changed bytes a check that holds, so that the decoder's other checks are met.
void Reseal(std::vector<uint8_t>& bytes) {
    // Needs at least 8 bytes, since a smaller size would wrap round in the subtraction. The check
    // covers everything before itself.
    const uint64_t h = Fnv(bytes, bytes.size() - 8);
    // Low byte first: i = 0 stores bits 0 to 7, and i = 7 stores bits 56 to 63.
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + static_cast<size_t>(i)] = static_cast<uint8_t>(h >> (8 * i));
}

// An empty result means the bytes were accepted, so a comparison with "" tells refusal from
// success.
std::string ErrorOf(const std::vector<uint8_t>& bytes) {
    auto decoded = ReplayFile::Decode(bytes);
    const auto* error = std::get_if<std::string>(&decoded);
    return error ? *error : std::string();
}

TEST(ReplayFile, ReadsBackWhatItWrote) {
    const ReplayFile f = Sample();
    auto decoded = ReplayFile::Decode(f.Encode());
    // The streamed std::get runs only when the assertion fails, when the variant holds the error
    // text. On success it would throw.
    ASSERT_TRUE(std::holds_alternative<ReplayFile>(decoded)) << std::get<std::string>(decoded);
    const ReplayFile& g = std::get<ReplayFile>(decoded);
    EXPECT_EQ(g.version, f.version);
    EXPECT_EQ(g.seed, f.seed);
    EXPECT_EQ(g.mode, f.mode);
    EXPECT_EQ(g.level, f.level);
    EXPECT_EQ(g.bike, f.bike);
    // Compared exactly, without a tolerance: the format has to keep the double's bits.
    EXPECT_EQ(g.fixedPhase, f.fixedPhase);
    EXPECT_TRUE(g.devKeys);
    EXPECT_FALSE(g.ghostShown);
    EXPECT_EQ(g.score, f.score);
    EXPECT_EQ(g.distance, f.distance);
    EXPECT_EQ(g.nearMisses, f.nearMisses);
    EXPECT_EQ(g.rideSeconds, f.rideSeconds);
    EXPECT_TRUE(g.completed);
    // The sizes are asserted, not just expected, because the indexing after them would run past
    // the end of a shorter list.
    ASSERT_EQ(g.prefs.size(), 3u);
    EXPECT_EQ(g.prefs[0].intValue, 7);
    EXPECT_EQ(g.prefs[1].floatValue, 0.3f);
    EXPECT_EQ(g.prefs[2].textValue, "AQID");
    EXPECT_EQ(g.prefs[2].kind, ReplayFile::Pref::Kind::Text);
    ASSERT_EQ(g.bindings.size(), 2u);
    EXPECT_EQ(g.bindings[1].action, "throttle");
    EXPECT_EQ(g.bindings[1].keys, (std::vector<int32_t>{87, 273}));
    ASSERT_EQ(g.held.size(), 1u);
    EXPECT_EQ(g.held[0].code, 23);
    // Frame times come back bit for bit: a replay gives each frame exactly its time.
    EXPECT_EQ(g.frameTimes, f.frameTimes);
    ASSERT_EQ(g.inputs.size(), 3u);
    EXPECT_EQ(g.inputs[1].frame, 3u);
    EXPECT_EQ(g.inputs[1].code, 900);
    EXPECT_EQ(g.inputs[1].x, 640.5f);
    ASSERT_EQ(g.clicks.size(), 2u);
    EXPECT_EQ(g.clicks[1].path, "Panels/Revive/No");
    EXPECT_EQ(g.clicks[1].phase, ReplayFile::Click::Phase::InUpdate);
    ASSERT_EQ(g.screens.size(), 2u);
    EXPECT_EQ(g.screens[1].height, 1280);
    EXPECT_EQ(g.track.bike, 3);
    ASSERT_EQ(g.track.positions.size(), 2u);
    EXPECT_EQ(g.track.positions[1].z, 1.5f);
    EXPECT_EQ(g.ghost.bike, 1);
    ASSERT_EQ(g.ghost.positions.size(), 1u);
}

TEST(ReplayFile, RefusesWhatIsNotAWholeReplay) {
    const std::vector<uint8_t> good = Sample().Encode();
    // Empty input must be refused before anything looks for a check in its last 8 bytes.
    EXPECT_EQ(ErrorOf({}), "not a Lanesplit replay");
    // A PNG signature padded with zeros to 18 bytes, the room taken by the 8 opening bytes, the
    // 2-byte format number and the 8-byte check.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ErrorOf(png), "not a Lanesplit replay");
    // Cut anywhere, it fails its check; resealed, the reader finds where it ends early.
    for (size_t keep : {size_t{18}, size_t{40}, good.size() / 2, good.size() - 9}) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
        // Makes room for a check. The zeros fail as one until Reseal overwrites them. The last
        // cut, size - 9, loses the old check and a single byte of content, and even that must be
        // noticed.
        cut.resize(cut.size() + 8);
        EXPECT_NE(ErrorOf(cut), "") << keep;
        Reseal(cut);
        EXPECT_NE(ErrorOf(cut).find("malformed"), std::string::npos) << keep;
    }
    std::vector<uint8_t> flipped = good;
    // One changed bit, left unsealed on purpose, so that the check itself has to catch it.
    flipped[good.size() / 2] ^= 0x10;
    EXPECT_EQ(ErrorOf(flipped), "the replay is damaged (its check fails)");
    // Bytes added after the end, or another format.
    std::vector<uint8_t> longer = good;
    // Goes in ahead of the 8-byte check, so it counts as content and not as part of the check.
    longer.insert(longer.end() - 8, uint8_t{0});
    Reseal(longer);
    EXPECT_NE(ErrorOf(longer).find("after the replay's end"), std::string::npos);
    std::vector<uint8_t> format = good;
    // Offset 8 is the low byte of the format number, right after the 8 opening bytes.
    format[8] = 9;
    Reseal(format);
    EXPECT_EQ(ErrorOf(format), "a replay of format 9, which this game cannot read");
}

TEST(ReplayFile, NeverTrustsACountTheBytesCannotHold) {
    // The settings' count sits right after the header: 4 billion settings in a few
    // hundred bytes is refused before anything is made for them.
    ReplayFile f = Sample();
    // The text's length shifts all that follows it. One character accounts for the single 1 after
    // the 4-byte length in the sum below.
    f.version = "v";
    std::vector<uint8_t> bytes = f.Encode();
    // Opening bytes, format, version length and text, seed, three ints, phase, two flags, four
    // 4-byte results, completed flag: 62 bytes in all.
    const size_t countAt = 8 + 2 + 4 + 1 + 8 + 4 * 3 + 8 + 2 + 4 * 4 + 1;
    // Guards the offset: if the header's layout changes, the test stops here instead of
    // overwriting some other field.
    ASSERT_EQ(bytes[countAt], 3);  // the three settings
    for (int i = 0; i < 4; ++i)
        bytes[countAt + static_cast<size_t>(i)] = 0xff;
    Reseal(bytes);
    EXPECT_NE(ErrorOf(bytes).find("more settings than the file holds"), std::string::npos);

    // Inputs must name frames the replay has, in order.
    ReplayFile late = Sample();
    // The sample has six frames, so 99 names none of them, though it does follow frame 3 in order.
    // The decoder reports both faults with the same words.
    late.inputs.push_back({99, 0, 23, 0, 0, 0});
    // Encode writes the bad entry and seals it with a valid check, so no Reseal is needed and the
    // refusal comes from the decoder.
    EXPECT_NE(ErrorOf(late.Encode()).find("out of frame order"), std::string::npos);
    ReplayFile screen = Sample();
    // Frame 5 exists and is in order, so the zero width is what gets refused.
    screen.screens.push_back({5, 0, 100});
    EXPECT_NE(ErrorOf(screen.Encode()).find("screen size out of range"), std::string::npos);
}

TEST(ReplayFile, ReadsFromDiskAndNamesTheFileItCannotRead) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("lanesplit-replayfile-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "OneWay-1.lsreplay";
    const std::vector<uint8_t> bytes = Sample().Encode();
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // Read opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    auto read = ReplayFile::Read(file);
    ASSERT_TRUE(std::holds_alternative<ReplayFile>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<ReplayFile>(read).seed, Sample().seed);

    auto missing = ReplayFile::Read(dir / "none.lsreplay");
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_NE(std::get<std::string>(missing).find("none.lsreplay: no such replay file"),
              std::string::npos);
    std::ofstream(dir / "text.lsreplay") << "hello";
    auto text = ReplayFile::Read(dir / "text.lsreplay");
    ASSERT_TRUE(std::holds_alternative<std::string>(text));
    // Read puts the path in front of the very message Decode gives.
    EXPECT_EQ(std::get<std::string>(text),
              (dir / "text.lsreplay").string() + ": not a Lanesplit replay");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
