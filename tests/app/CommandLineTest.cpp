/*
 * Checks how CommandLine::Parse turns an argument list into either an Options value or an error
 * text. Parse returns a variant, and the helpers Ok and Error each unwrap one side of it, so a
 * test states the outcome it expects and then looks at plain fields or at part of the message.
 * Messages are matched by substring, so the wording around a fragment may change without breaking
 * a test.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

// A parse error fails the calling test, and the default Options returned then lets its later
// expectations still run.
Options Ok(std::vector<std::string> args) {
    auto r = CommandLine::Parse(args);
    // The streamed std::get is evaluated only when the expectation fails, which is when r holds
    // the string; on success it would throw.
    EXPECT_TRUE(std::holds_alternative<Options>(r)) << std::get<std::string>(r);
    return std::holds_alternative<Options>(r) ? std::get<Options>(r) : Options{};
}

// The mirror of Ok: accepted arguments are the failure here.
std::string Error(std::vector<std::string> args) {
    auto r = CommandLine::Parse(args);
    EXPECT_TRUE(std::holds_alternative<std::string>(r));
    return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : "";
}

TEST(CommandLine, ReadsEveryOption) {
    Options o = Ok({"--headless", "--frames", "120", "--fps", "30", "--seed", "42", "--data-dir",
                    "/tmp/x", "--scene", "3", "--script", "ride.txt", "--dump-prefs", "--offline",
                    "--font-dir", "/opt/fonts"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.fps, 30.0);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.scene, 3);
    EXPECT_EQ(o.script, "ride.txt");
    EXPECT_TRUE(o.dumpPrefs);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.fontDir, "/opt/fonts");

    Options ads = Ok(
        {"--ads-fill", "0.25", "--ads-latency=12", "--consent-region", "eea", "--ads-autoclose"});
    // 0.25 and 12 are exact in binary, so plain equality needs no tolerance.
    EXPECT_EQ(ads.adsFill, 0.25f);
    EXPECT_EQ(ads.adsLatency, 12.0f);
    EXPECT_EQ(ads.consentRegion, "eea");
    EXPECT_TRUE(ads.adsAutoClose);
    EXPECT_FALSE(Ok({}).adsFill) << "the settings' own values unless asked";
}

TEST(CommandLine, TakesEqualsFormsVersionAndHelpFromTheSameDefinitions) {
    // A value may be the next argument or follow '='; both forms of --frames write the same field,
    // first 5 and then 7.
    Options o = Ok({"--seconds=3", "--width=800", "--frames", "5", "--frames=7"});
    EXPECT_EQ(o.seconds, 3.0);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.frames, 7);  // the last of a repeated option counts
    EXPECT_TRUE(Ok({"--version"}).version);
    EXPECT_TRUE(Ok({"-h"}).help);
    const std::string help = CommandLine::HelpText();
    for (const char* option : {"--headless", "--frames N", "--pref KEY=int:V", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // An option name is not taken as a value: --frames reports its missing number instead of
    // swallowing --headless.
    EXPECT_NE(Error({"--frames", "--headless"}).find("--frames needs"), std::string::npos);
    EXPECT_NE(Error({"ride.txt"}).find("unknown option 'ride.txt'"), std::string::npos);
}

TEST(CommandLine, PrefAssignmentsOfEachKind) {
    // The form is KEY=kind:VALUE, and the kind decides which of intValue, floatValue and textValue
    // is filled. Entries keep their command line order.
    Options o = Ok({"--pref", "CurrentLevelNo=int:10", "--pref", "musicVolume=float:0.5", "--pref",
                    "LastDate=text:a=b:c"});
    // A wrong count stops the test here, before the indexing below could run past the end.
    ASSERT_EQ(o.prefs.size(), 3u);
    EXPECT_EQ(o.prefs[0].key, "CurrentLevelNo");
    EXPECT_EQ(o.prefs[0].intValue, 10);
    EXPECT_FLOAT_EQ(o.prefs[1].floatValue, 0.5f);
    EXPECT_EQ(o.prefs[2].textValue, "a=b:c");  // only the first '=' and ':' split
}

TEST(CommandLine, NowIsALocalDateAndTimeOfDay) {
    // 29 February exists in 2024 but not in 2023, so this date and the first bad one below cover
    // the leap year rule from both sides.
    Options o = Ok({"--now", "2024-02-29 23:59:58"});
    ASSERT_TRUE(o.now.has_value());
    EXPECT_EQ(*o.now,
              (engine::CivilTime{
                  .year = 2024, .month = 2, .day = 29, .hour = 23, .minute = 59, .second = 58}));
    EXPECT_FALSE(Ok({}).now.has_value());
    // Each text breaks one rule: a day past the month's end, month 13, hour 24, a one-digit month,
    // a 'T' as separator, no time, year 0, trailing text, and nothing at all.
    for (const char* bad :
         {"2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00", "2024-1-01 10:00:00",
          "2024-01-01T10:00:00", "2024-01-01", "0000-01-01 00:00:00", "2024-01-01 10:00:00x", ""}) {
        EXPECT_NE(Error({"--now", bad}).find("--now needs a local time"), std::string::npos) << bad;
    }
}

TEST(CommandLine, RejectsBadInput) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    // The numeric cases lie outside their target types or ranges: 99999999999 is above the 32-bit
    // limit of 2147483647, and 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--fps", "0"}, "--fps needs"},
        {{"--seed", "x"}, "--seed needs"},
        {{"--font-dir"}, "--font-dir needs"},
        {{"--pref", "Key"}, "KEY=int:V"},
        {{"--pref", "Key=long:3"}, "unknown kind 'long'"},
        {{"--pref", "Key=int:99999999999"}, "not a 32-bit integer"},
        {{"--pref", "Key=float:abc"}, "not a number"},
        // Numbers out of what they turn into.
        {{"--pref", "Key=float:1e39"}, "'1e39' does not fit a 32-bit float"},
        {{"--seconds", "1e18"}, "--seconds needs a number of seconds up to 1000000"},
        {{"--fps", "1e-300"}, "--fps needs frames per second from 1 to 10000"},
        {{"--frames", "99999999999"}, "--frames needs"},
        {{"--launch-missiles"}, "unknown option"},
        {{"--ads-fill", "1.5"}, "--ads-fill needs a fraction from 0 to 1"},
        {{"--ads-latency", "-1"}, "--ads-latency needs"},
        {{"--consent-region", "mars"}, "--consent-region needs eea or other"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Error(c.args).find(c.fragment), std::string::npos) << c.args[0];
    }
}

}  // namespace
}  // namespace app
