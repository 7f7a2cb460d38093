/*
 * Checks ride scripts from their text to the actions performed. Script::Parse gives either a
 * Script or an error text, and Script::Load does the same for a file after checking the file
 * itself. A ScriptPlayer then takes the Script and a ScriptTarget, and each Step performs the
 * actions that are due at the time it is given; that time is absolute, not an increment.
 * FakeTarget takes the game's place and logs the calls as text, so a test can compare both what
 * was done and in which order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Script.h"
#include "app/ScriptPlayer.h"

namespace app {
namespace {

// The parser leaves it to this function to say which key names exist. With two keys known, a name
// such as Escape must be refused.
bool KnownKey(std::string_view k) {
    return k == "UpArrow" || k == "Space";
}

// Fails the calling test when the text does not parse, and then goes on with an empty Script
// instead of letting std::get throw.
Script Parsed(const char* text) {
    auto r = Script::Parse(text, "ride.txt", KnownKey);
    EXPECT_TRUE(std::holds_alternative<Script>(r)) << std::get<std::string>(r);
    return std::holds_alternative<Script>(r) ? std::get<Script>(std::move(r)) : Script{};
}

TEST(Script, ErrorsNameTheFileLineAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"fly Canvas", "ride.txt:1: unknown action 'fly'"},
        {"# ok\n\nkey-down Escape", "ride.txt:3: unknown key 'Escape'"},
        {"at soon click A", "ride.txt:1: 'at' needs a number of seconds"},
        {"click", "ride.txt:1: click needs one object path"},
        {"tilt left", "ride.txt:1: tilt: 'left' is not a number"},
        {"wait-until visible A", "ride.txt:1: unknown condition 'visible'"},
        {"wait-until scene 2 timeout -1", "ride.txt:1: timeout needs seconds above 0"},
        {"advance-clock soon", "ride.txt:1: advance-clock needs a number of seconds"},
        {"advance-clock", "ride.txt:1: advance-clock needs a number of seconds"},
        // Numbers that would not fit what they are converted to.
        {"tilt 0 1e39", "ride.txt:1: tilt: '1e39' is out of range"},
        {"wait-until scene 1e300", "ride.txt:1: scene needs a build index"},
        {"wait-until scene 2147483648", "ride.txt:1: scene needs a build index"},
        {"advance-clock 1e300", "ride.txt:1: advance-clock needs a number of seconds"},
        {"network down", "ride.txt:1: network needs offline or online"},
        {"ads-fill 1.5", "ride.txt:1: ads-fill needs a chance from 0 to 1"},
        {"ads-latency -1", "ride.txt:1: ads-latency needs a number of seconds up to 600"},
        {"ads-latency 601", "ride.txt:1: ads-latency needs a number of seconds up to 600"},
        {"wait-until timescale -1", "ride.txt:1: timescale needs a time scale of 0 or more"},
        {"wait-until timescale 1e39", "ride.txt:1: timescale needs a time scale of 0 or more"},
    };
    for (const Case& c : cases) {
        auto r = Script::Parse(c.text, "ride.txt", KnownKey);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.text;
        // Finding the text at position 0 makes this a prefix check: the message may go on after
        // the reason.
        EXPECT_EQ(std::get<std::string>(r).rfind(c.error, 0), 0u) << std::get<std::string>(r);
    }
}

class FakeTarget : public ScriptTarget {
public:
    std::vector<std::string> log;
    // The answer Holds gives to every condition; a test sets it to true to let a wait-until pass.
    bool ready = false;
    bool Click(const std::string& p, std::string& why) override {
        // The one path that refuses a click, so that a test can see the reason given in why turn
        // up in the player's error.
        if (p == "Locked") {
            why = "not interactable";
            return false;
        }
        log.push_back("click " + p);
        return true;
    }
    bool PointerDown(const std::string& p, std::string&) override {
        log.push_back("down " + p);
        return true;
    }
    bool PointerUp(const std::string& p, std::string&) override {
        log.push_back("up " + p);
        return true;
    }
    void KeyDown(const std::string& k) override { log.push_back("key-down " + k); }
    void KeyUp(const std::string& k) override { log.push_back("key-up " + k); }
    void SetTilt(float x, float, float) override {
        // std::to_string writes six decimals, so 0.25 becomes "0.250000" and the first four
        // characters keep "0.25". The other two tilt values are not logged.
        log.push_back("tilt " + std::to_string(x).substr(0, 4));
    }
    bool Holds(const ScriptCondition&) override { return ready; }
    void AdvanceClock(double s) override { log.push_back("clock " + std::to_string(s)); }
    void SetOnline(bool online) override { log.push_back(online ? "online" : "offline"); }
    bool SetAdvertFill(double fill, std::string& why) override {
        return Advert("fill " + std::to_string(fill).substr(0, 4), why);
    }
    bool SetAdvertLatency(double s, std::string& why) override {
        return Advert("latency " + std::to_string(s).substr(0, 3), why);
    }
    void Quit() override { log.push_back("quit"); }

    // Set to false, it makes both advert actions fail as they would in a game without an advert
    // network.
    bool adverts = true;

private:
    // Shared by the fill and latency actions; a refused one gives its reason and leaves no log
    // entry.
    bool Advert(const std::string& what, std::string& why) {
        if (!adverts) {
            why = "there is no advert network";
            return false;
        }
        log.push_back(what);
        return true;
    }
};

TEST(Script, PlayerPerformsActionsAtTheirTimes) {
    FakeTarget t;
    // 'at' names a time of its own, while 'after' counts from the action before it: key-up is due
    // at 1 + 0.5 = 1.5. The tilt has no time and follows in the same Step.
    ScriptPlayer p(Parsed("at 1 key-down UpArrow\nafter 0.5 key-up UpArrow\ntilt 0.25\n"
                          "wait-until active Canvas/Results\nclick Canvas/Results/Next\nquit\n"),
                   t);
    p.Step(0.9);
    EXPECT_TRUE(t.log.empty());
    p.Step(1.0);
    EXPECT_THAT(t.log, ::testing::ElementsAre("key-down UpArrow"));
    p.Step(1.4);
    EXPECT_EQ(t.log.size(), 1u);
    p.Step(1.5);
    EXPECT_THAT(t.log, ::testing::ElementsAre("key-down UpArrow", "key-up UpArrow", "tilt 0.25"));
    // The wait holds back everything behind it, however much time passes.
    p.Step(5.0);
    EXPECT_EQ(t.log.size(), 3u);  // waiting
    t.ready = true;
    // Once the condition holds, the click and the quit after it both run in this one Step.
    p.Step(5.1);
    EXPECT_THAT(t.log, ::testing::ElementsAre("key-down UpArrow", "key-up UpArrow", "tilt 0.25",
                                              "click Canvas/Results/Next", "quit"));
    EXPECT_TRUE(p.finished());
}

TEST(Script, AdvanceClockMovesTheClockEitherWay) {
    FakeTarget t;
    // 'after 1' counts in the time given to Step, not on the clock being moved: the second shift
    // is due at 1.0 although the first asked for a whole day, 86400 s.
    ScriptPlayer p(Parsed("advance-clock 86400\nafter 1 advance-clock -3600.5\n"), t);
    p.Step(0.0);
    p.Step(1.0);
    EXPECT_THAT(t.log, ::testing::ElementsAre("clock 86400.000000", "clock -3600.500000"));
}

TEST(Script, TheConnectionAndTheAdvertNetworkChangeWhenTheScriptSays) {
    FakeTarget t;
    // The two 'after 1' steps add up, so the advert changes fall at 1 and the return online at 2.
    // The closing wait never passes, as ready stays false, which is why the player is not
    // finished.
    ScriptPlayer p(Parsed("network offline\nafter 1 ads-fill 0\nads-latency 6\n"
                          "after 1 network online\nwait-until timescale 0.5\n"),
                   t);
    p.Step(0.0);
    EXPECT_THAT(t.log, ::testing::ElementsAre("offline"));
    p.Step(1.0);
    p.Step(2.0);
    EXPECT_THAT(t.log, ::testing::ElementsAre("offline", "fill 0.00", "latency 6.0", "online"));
    EXPECT_FALSE(p.finished());

    FakeTarget none;
    none.adverts = false;
    ScriptPlayer q(Parsed("ads-latency 2"), none);
    EXPECT_FALSE(q.Step(0.0));
    // The error is built from the file and line, the action and the target's own reason.
    EXPECT_EQ(q.error(), "ride.txt:1: ads-latency: there is no advert network");
}

TEST(Script, FailedActionsAndTimeoutsStopThePlayer) {
    FakeTarget t;
    ScriptPlayer p(Parsed("click Locked"), t);
    EXPECT_FALSE(p.Step(0));
    EXPECT_EQ(p.error(), "ride.txt:1: click Locked: not interactable");

    FakeTarget t2;
    // The timeout runs from the moment the wait begins, here 0. At exactly 3.0 the player still
    // waits; at 3.1 the time is over and Step returns false.
    ScriptPlayer w(Parsed("wait-until scene 2 timeout 3"), t2);
    EXPECT_TRUE(w.Step(0));
    EXPECT_TRUE(w.Step(3.0));
    EXPECT_FALSE(w.Step(3.1));
    EXPECT_NE(w.error().find("timed out"), std::string::npos);
}

TEST(Script, AScriptIsARegularFileOfAFewMegabytesAtMost) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("lanesplit-script-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    {
        // The literal is in two parts because 'a' is a hex digit: joined to the first part, it
        // would be read as part of the \xBF escape.
        std::ofstream(dir / "bom.txt") << "\xEF\xBB\xBF"
                                       << "at 1 key-down UpArrow\n";
        std::ofstream huge(dir / "huge.txt");
        const std::string line = "# a comment line, many times over, far past any script\n";
        // Writes just over 5 MB (5 << 20 is 5242880 bytes), past the 4 MB limit. The closing brace
        // destroys the stream, so the whole file is on disk before Load opens it.
        for (size_t written = 0; written <= (5u << 20); written += line.size())
            huge << line;
    }
    auto bom = Script::Load(dir / "bom.txt", KnownKey);
    ASSERT_TRUE(std::holds_alternative<Script>(bom)) << std::get<std::string>(bom);
    // The byte order mark must be skipped; left in place, it would become part of the first word
    // and 'at' would not be recognised.
    EXPECT_EQ(std::get<Script>(bom).actions().size(), 1u);

    struct Case {
        std::filesystem::path file;
        const char* error;
    };
    // /dev/zero never ends, so it has to be refused for what it is and not by reading until the
    // limit is reached.
    const Case cases[] = {
        {dir / "folder", ": not a regular file"},
        {"/dev/zero", ": not a regular file"},
        {dir / "huge.txt", ": larger than 4 MB, too large for a script"},
        {dir / "absent.txt", ": cannot be read"},
    };
    for (const Case& c : cases) {
        auto r = Script::Load(c.file, KnownKey);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.file;
        // The whole message is compared, and it has no line number, since the file is turned down
        // before any line is parsed.
        EXPECT_EQ(std::get<std::string>(r), c.file.string() + c.error);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
