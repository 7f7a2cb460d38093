// The typed preference encoding: the stored texts byte for byte, the reads of
// absent, short, corrupt and mistyped entries with their messages, the text
// length limit in 16-bit characters, and what --dump-prefs makes of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/state/Base64.h"
#include "game/state/PlayerPrefsHandler.h"
#include "game/state/PrefKeys.h"
#include "game/state/PrefsDump.h"

namespace game {
namespace {

using engine::Prefs;
using P = PlayerPrefsHandler;

// Runs PlayerPrefsHandler against a real PreferenceStore in a temporary directory and checks both
// sides of it: the plain texts and integers the setters leave in Prefs, and the values and log
// messages the getters give back. Several tests write an entry directly through Prefs, to feed the
// getters data no setter would produce. Each test starts with an empty store, which must exist
// while Prefs is used. TakeError empties the captured log, so each check sees only what was logged
// since the one before it.
class PlayerPrefsHandlerTest : public ::testing::Test {
protected:
    PlayerPrefsHandlerTest() : store_(FreshDir(), engine::PreferenceStore::Sync::Normal) {}

    // Static, because it runs in the constructor's initialiser list before store_ exists. Removing
    // the directory before the store opens it keeps the entries of an earlier test or run out of
    // this one.
    static std::filesystem::path FreshDir() {
        const auto dir = std::filesystem::temp_directory_path() / "lanesplit-typed-prefs";
        std::filesystem::remove_all(dir);
        return dir;
    }
    // Counts the bytes behind the Base64 text. Undecodable text counts as 0, which no valid block
    // has, since even an empty one holds its type byte. Text arrays do not fit here, because their
    // entry goes on after the Base64 part.
    size_t StoredBytes(const char* key) {
        return Base64::Decode(Prefs::GetString(key)).value_or(std::vector<uint8_t>{}).size();
    }
    /// The one error logged since the last call, or "" when none was.
    std::string TakeError() {
        // Errors are joined without a separator, so a read that logs two messages matches neither
        // of them alone.
        std::string error;
        for (const auto& line : log_.lines())
            if (line.level == engine::LogLevel::Error) error += line.text;
        log_.Clear();
        return error;
    }

    // Declared before store_, so it is built first and destroyed last and also captures what is
    // logged while the store opens and closes.
    engine::CapturingLogSink log_;
    engine::PreferenceStore store_;
};

TEST_F(PlayerPrefsHandlerTest, AColourIsAFloatArrayOfFourByteForByte) {
    EXPECT_TRUE(P::SetColor("paint", {1, 0, 0, 1}));
    // 00, 00 00 80 3F, 00 00 00 00, 00 00 00 00, 00 00 80 3F.
    EXPECT_EQ(Prefs::GetString("paint"), "AAAAgD8AAAAAAAAAAAAAgD8=");
    // A single colour carries the Float type, not the type of a Color array. That is why the same
    // entry also reads as four floats, while reading it as a Color array is a type mismatch.
    EXPECT_EQ(P::GetColor("paint"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(P::GetFloatArray("paint"), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(TakeError(), "");
    EXPECT_TRUE(P::GetColorArray("paint").empty());
    EXPECT_EQ(TakeError(), "paint is not a Color array");

    // The default only for an absent key; a short entry is the clear colour.
    const engine::Color fallback{0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_EQ(P::GetColor("unpainted", fallback), fallback);
    const float three[] = {1, 1, 1};
    P::SetFloatArray("short", three);
    // The entry is a valid Float array, so nothing is logged, but three values make no colour. The
    // fallback is not used because the key exists.
    EXPECT_EQ(P::GetColor("short", fallback), engine::Color::Clear());
    EXPECT_EQ(TakeError(), "");
}

TEST_F(PlayerPrefsHandlerTest, VectorsRotationsAndTheirArraysReadBack) {
    P::SetVector3("spot", {1.5f, -2, 3});
    EXPECT_EQ(P::GetVector3("spot"), engine::Vector3(1.5f, -2, 3));
    P::SetQuaternion("turn", engine::Quaternion(0.5f, 0.1f, 0.2f, 0.3f));
    // The constructor takes w first, but the entry stores it last: 0.5 moves from the front to the
    // back. Changing either order alone would turn stored rotations into different ones.
    const std::vector<float> stored = P::GetFloatArray("turn");
    EXPECT_EQ(stored, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f}));  // x, y, z, w
    EXPECT_EQ(P::GetQuaternion("turn"), engine::Quaternion(0.5f, 0.1f, 0.2f, 0.3f));
    // With no default given, an absent rotation reads as the identity, w = 1.
    EXPECT_EQ(P::GetQuaternion("none"), engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(P::GetVector2("none"), engine::Vector2(0));

    const std::vector<engine::Vector2> path = {{1, 2}, {3, 4}, {5, 6}};
    P::SetVector2Array("path", path);
    // One type byte and three pairs of 4-byte floats, 25 bytes. No count is stored; the number of
    // elements follows from the length.
    EXPECT_EQ(StoredBytes("path"), 1u + 3 * 8);
    EXPECT_EQ(P::GetVector2Array("path"), path);
    const std::vector<int32_t> ints = {0, -1, std::numeric_limits<int32_t>::min(), 7};
    P::SetIntArray("ints", ints);
    EXPECT_EQ(P::GetIntArray("ints"), ints);
    EXPECT_EQ(P::GetIntArray("absent", 4, 3), (std::vector<int32_t>{4, 4, 4}));
    // The default value and count apply only to an absent key: the stored array keeps its four
    // elements although three were asked for.
    EXPECT_EQ(P::GetIntArray("ints", 4, 3), ints);
    // A negative default count gives an empty array, not an error.
    EXPECT_TRUE(P::GetColorArray("absent", engine::Color::Red(), -2).empty());
    EXPECT_EQ(TakeError(), "");
}

TEST_F(PlayerPrefsHandlerTest, BrokenNumericEntriesReadEmptyWithTheirMessage) {
    struct Case {
        const char* stored;
        const char* error;
    } cases[] = {
        {"", "Corrupt preference file for k"},             // no bytes at all
        {"not base64!", "Corrupt preference file for k"},  // undecodable
        {"AAAAgD8B", "Corrupt preference file for k"},     // 6 bytes: a float and one stray
        {"AQcAAAA=", "k is not a Float array"},            // an Int32 block
        {"AAAAgD8=", ""},                                  // one float: fine
    };
    // What follows the type byte must divide into whole elements. "AAAAgD8B" decodes to 00, 00 00
    // 80 3F, 01: five bytes after the type, so one is left over. "AAAAgD8=" lacks that last byte
    // and reads as 1.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetString("k", c.stored);
        const std::vector<float> floats = P::GetFloatArray("k");
        EXPECT_EQ(TakeError(), c.error);
        // An empty expected message marks the one valid entry, which must give a value; the others
        // must give none.
        EXPECT_EQ(floats.empty(), *c.error != '\0');
    }
    // An absent key is empty without a message, unlike an empty text, which counts as corrupt.
    EXPECT_TRUE(P::GetFloatArray("absent").empty());
    Prefs::SetInt("number", 3);  // stored as another kind: no text to decode
    EXPECT_TRUE(P::GetFloatArray("number").empty());
    EXPECT_EQ(TakeError(), "Corrupt preference file for number");
}

TEST_F(PlayerPrefsHandlerTest, BooleanArraysPackEightToAByteAndCheckTheirCount) {
    const std::vector<bool> nine = {true, false, true, false, false, true, false, false, true};
    EXPECT_TRUE(P::SetBoolArray("nine", nine));
    // Decoded: 02 for the type, 09 00 00 00 for the count, then 25 and 01. The first flag goes
    // into the lowest bit, so flags 0, 2 and 5 give 1 + 4 + 32 = 0x25 and the ninth starts a new
    // byte. The count is stored because the bytes alone cannot tell 9 flags from 16.
    EXPECT_EQ(Prefs::GetString("nine"), "AgkAAAAlAQ==");
    EXPECT_EQ(StoredBytes("nine"), 7u);
    EXPECT_EQ(P::GetBoolArray("nine"), nine);
    P::SetBoolArray("none", {});
    // An empty array is still a header of type and count, which tells it apart from an absent key.
    EXPECT_EQ(StoredBytes("none"), 5u);
    EXPECT_TRUE(P::GetBoolArray("none").empty());
    EXPECT_EQ(P::GetBoolArray("absent", true, 2), (std::vector<bool>{true, true}));
    EXPECT_EQ(TakeError(), "");

    struct Case {
        const char* stored;
        const char* error;
    } cases[] = {
        {"Av///38A", "Corrupt preference file for b"},  // claims 2^31 - 1 flags in one byte
        {"Av////8A", "Corrupt preference file for b"},  // a negative count
        {"AgkAAAAA", "Corrupt preference file for b"},  // nine flags, one byte
        {"AwE=", "Corrupt preference file for b"},      // shorter than the header
        {"AQcAAAA=", "b is not a boolean array"},      {"%%%%", "Corrupt preference file for b"},
    };
    // The count must be checked against the bytes present before it is used: 2^31 - 1 flags would
    // ask for a huge array, and adding 7 to round up to bytes would overflow 32 bits. The length
    // is checked before the type: "AwE=" holds another type, 03, but at two bytes it is reported
    // as corrupt, while the five bytes of "AQcAAAA=" get the type message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetString("b", c.stored);
        EXPECT_TRUE(P::GetBoolArray("b").empty());
        EXPECT_EQ(TakeError(), c.error);
    }
}

TEST_F(PlayerPrefsHandlerTest, TextArraysCountSixteenBitCharactersUpTo255) {
    EXPECT_TRUE(P::SetStringArray("empty", std::vector<std::string>{}));
    // The Base64 header holds the type byte 03 and one length byte per string; the characters
    // follow after the bar. With no strings only the type is left. A length of one byte is what
    // limits a string to 255.
    EXPECT_EQ(Prefs::GetString("empty"), "Aw==|");
    EXPECT_TRUE(P::GetStringArray("empty").empty());
    EXPECT_EQ(TakeError(), "");

    std::string emoji;  // U+1F3CD, one character of two 16-bit halves
    // 127 times two halves makes 254, so one more letter reaches the limit and one more of these
    // characters passes it, at 256.
    for (int i = 0; i < 127; ++i)
        emoji += "\xF0\x9F\x8F\x8D";
    struct Case {
        std::string text;
        bool accepted;
    } cases[] = {
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {[] {  // 255 two-byte characters, one 16-bit half each
             std::string s;
             for (int i = 0; i < 255; ++i)
                 s += "\xC3\xA9";
             return s;
         }(),
         true},
        {emoji + "a", true},  // 254 + 1
        {emoji + "\xF0\x9F\x8F\x8D", false},
        {"bad \xFF byte|and a bar", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        // The text stands between two others, so a wrong length would also shift its neighbours.
        // The empty string at the end must keep its place, with a length of 0.
        const std::vector<std::string> array = {"before", c.text, ""};
        // A value to lose: a refused array must leave the earlier entry as it was, so the strings
        // have to be checked before anything is written.
        Prefs::SetString("texts", "kept");
        EXPECT_EQ(P::SetStringArray("texts", array), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(P::GetStringArray("texts"), array);
            EXPECT_EQ(TakeError(), "");
        } else {
            EXPECT_EQ(Prefs::GetString("texts"), "kept");
            EXPECT_EQ(TakeError(),
                      "Strings cannot be longer than 255 characters when setting texts");
        }
    }
    // A null refuses the whole array, and no key is created for the part before it.
    const char* withNull[] = {"a", nullptr};
    EXPECT_FALSE(P::SetStringArray("nulls", withNull));
    EXPECT_FALSE(Prefs::HasKey("nulls"));
    EXPECT_EQ(TakeError(), "Can't save null entries in the string array when setting nulls");
}

TEST_F(PlayerPrefsHandlerTest, BrokenTextArraysReadEmptyWithTheirMessage) {
    struct Case {
        const char* stored;
        const char* error;
    } cases[] = {
        {"Aw|x", "Corrupt preference file for s"},  // the bar too early
        {"no bar at all", "Corrupt preference file for s"},
        {"AwE=|", "Corrupt preference file for s"},   // a length past the end
        {"!!!!|x", "Corrupt preference file for s"},  // the header is not Base64
        {"AAM=|abc", "s is not a string array"},
        {"AwE=|\xF0\x9F\x8F\x8D", "Corrupt preference file for s"},  // half a character
    };
    // "AwE=" decodes to 03 01, one string of one 16-bit character. With nothing after the bar that
    // length runs past the end, and with an emoji after it the string would stop between its two
    // halves. "AAM=" starts with 00, the Float type, so it is well formed but of the wrong kind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetString("s", c.stored);
        EXPECT_TRUE(P::GetStringArray("s").empty());
        EXPECT_EQ(TakeError(), c.error);
    }
    Prefs::SetString("s", "AwI=|ab and more");  // text past the last length is ignored
    EXPECT_EQ(P::GetStringArray("s"), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(P::GetStringArray("absent", "x", 2), (std::vector<std::string>{"x", "x"}));
}

TEST_F(PlayerPrefsHandlerTest, LongsAndFlagsUseIntegerKeys) {
    // The value is split into two 32-bit integers under two keys. All bits of -1 are set, so each
    // half is -1 too.
    P::SetLong("big", -1);
    EXPECT_EQ(Prefs::GetInt("big_lowBits"), -1);
    EXPECT_EQ(Prefs::GetInt("big_highBits"), -1);
    EXPECT_EQ(P::GetLong("big"), -1);
    // These values have halves that differ: 2^40 is low 0 and high 256, and -5000000000 is low
    // -705032704 and high -2. A low half that is negative as an integer must not disturb the high
    // half when they are joined.
    for (int64_t v : {int64_t{0}, int64_t{1} << 40, std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max(), int64_t{-5000000000}}) {
        P::SetLong("v", v);
        EXPECT_EQ(P::GetLong("v"), v);
    }
    Prefs::SetInt("low_lowBits", -1);  // the low half alone reads as unsigned
    // Extending the sign of the low half would give -1 here.
    EXPECT_EQ(P::GetLong("low"), 4294967295LL);
    // Each half falls back on its own: the missing high half comes from the default, 7, and the
    // stored low half replaces the default's 0.
    EXPECT_EQ(P::GetLong("low", int64_t{7} << 32), (int64_t{7} << 32) + 4294967295LL);

    Prefs::SetInt("flag", 2);
    // A stored 2 reads as false, so a test for non-zero would be wrong here.
    EXPECT_FALSE(P::GetBool("flag"));
    EXPECT_TRUE(P::SetBool("flag", true));
    EXPECT_EQ(Prefs::GetInt("flag"), 1);
    EXPECT_TRUE(P::GetBool("flag"));
    EXPECT_TRUE(P::GetBool("absent", true));
    EXPECT_FALSE(P::GetBool("absent"));
}

TEST_F(PlayerPrefsHandlerTest, ShowArrayTypeNamesTheBlocksType) {
    P::SetVector3Array("v3", std::vector<engine::Vector3>{{1, 2, 3}});
    P::SetStringArray("texts", std::vector<std::string>{"a"});
    P::ShowArrayType("v3");
    P::ShowArrayType("texts");
    P::ShowArrayType("absent");
    // One line for three calls: the text array, whose entry is not one plain Base64 block, and the
    // absent key both log nothing.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log_.lines()[0].text, "v3 is a Vector3 array");
}

TEST_F(PlayerPrefsHandlerTest, PerBikeColoursAndFlagsGoThroughTheEncoding) {
    const engine::Color fallback{0.9f, 0.9f, 0.9f, 1};
    EXPECT_EQ(PrefKeys::BodyColor.GetColour("Bike_01", fallback), fallback);
    PrefKeys::BodyColor.SetColour("Bike_01", {0, 0.5f, 1, 1});
    EXPECT_EQ(PrefKeys::BodyColor.GetColour("Bike_01", fallback), (engine::Color{0, 0.5f, 1, 1}));
    // The stored key is the bike's name followed directly by the preference's name, and the entry
    // is the same Float array that SetColor writes.
    EXPECT_EQ(P::GetFloatArray("Bike_01BodyColor").size(), 4u);
    EXPECT_FALSE(PrefKeys::NOS.GetFlag("Bike_01"));
    PrefKeys::NOS.SetFlag("Bike_01", true);
    EXPECT_EQ(Prefs::GetInt("Bike_01NOS"), 1);
    EXPECT_TRUE(PrefKeys::NOS.GetFlag("Bike_01"));
}

TEST_F(PlayerPrefsHandlerTest, TheDumpDecodesTypedKeysAndWellFormedBlocks) {
    PrefKeys::BodyColor.SetColour("Bike_01", {1, 0, 0, 1});
    // Not a valid block. The dump still has to list it, with the raw text, the problem and the
    // clear colour the game would read.
    Prefs::SetString("Bike_02BodyColor", "garbage");
    PrefKeys::Turbo.SetFlag("Bike_01", true);
    PrefKeys::SirenAttached.SetFlag("Bike_01", false);
    P::SetBoolArray("flags", {true, false});
    P::SetStringArray("names", std::vector<std::string>{"one", "two"});
    Prefs::SetString("plain", "hello there");
    PrefKeys::CurrentLevelNo.Set(3);

    // Decoding goes by key or by content. BodyColor and Turbo are known typed keys, so even a
    // broken entry gets a decoded part. "flags" and "names" are unknown keys and are decoded
    // because their text forms a valid block.
    const nlohmann::json dump = nlohmann::json::parse(PrefsDump::Json());
    EXPECT_EQ(dump["Bike_01BodyColor"]["kind"], "text");
    EXPECT_EQ(dump["Bike_01BodyColor"]["value"], "AAAAgD8AAAAAAAAAAAAAgD8=");
    EXPECT_EQ(dump["Bike_01BodyColor"]["decoded"]["color"],
              nlohmann::json({{"r", 1.0}, {"g", 0.0}, {"b", 0.0}, {"a", 1.0}}));
    EXPECT_EQ(dump["Bike_01BodyColor"]["decoded"]["array"], "Float");
    EXPECT_EQ(dump["Bike_02BodyColor"]["decoded"]["problem"], "corrupt");
    EXPECT_EQ(dump["Bike_02BodyColor"]["decoded"]["color"]["a"], 0.0);
    EXPECT_EQ(dump["Bike_01Turbo"]["decoded"], true);
    EXPECT_EQ(dump["Bike_01Turbo"]["value"], 1);
    EXPECT_EQ(dump["Bike_01SirenAttached"]["decoded"], false);
    EXPECT_EQ(dump["flags"]["decoded"],
              nlohmann::json({{"array", "Bool"}, {"values", {true, false}}}));
    EXPECT_EQ(dump["names"]["decoded"]["values"], nlohmann::json({"one", "two"}));
    // An unknown key with ordinary text is not reported as corrupt; it simply has no decoded part,
    // like the plain integer below.
    EXPECT_FALSE(dump["plain"].contains("decoded"));
    EXPECT_EQ(dump["CurrentLevelNo"], nlohmann::json({{"kind", "int"}, {"value", 3}}));
}

// Uses no fixture, so no PreferenceStore exists and Prefs has nowhere to write. The integer,
// Base64 and text array setters must each pass that failure on as false.
TEST(PlayerPrefsHandler, SettersReportAStoreThatTakesNothing) {
    engine::CapturingLogSink log;
    EXPECT_FALSE(P::SetBool("flag", true));
    EXPECT_FALSE(P::SetColor("paint", engine::Color::Red()));
    EXPECT_FALSE(P::SetStringArray("texts", std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace game
