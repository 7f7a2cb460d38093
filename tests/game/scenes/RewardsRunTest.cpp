// The lanesplit executable on the wall clock the command line and scripts set:
// a first launch at --now spins the wheel from the menu and schedules its
// reminder; --list-reminders prints it in local time; a script moving the clock
// past it sees the banner once; later launches neither show it nor list it.
// The daily-reward example claims day 1 from the start scene as its header
// says, and what it stored is the credit, the next day and its reminder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Launch.h"

namespace {

using engine::testing::Launch;

class RewardsRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("lanesplit-rewards-run-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Script(const char* name, const char* text) {
        const auto path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }
    /// The game in UTC on the test's data and config dirs, starting in the main menu.
    std::string Game(const std::string& args) const {
        return "TZ=UTC0 " + std::string(LANESPLIT_EXECUTABLE) + " --data-dir " +
               (dir_ / "data").string() + " --config-dir " + (dir_ / "config").string() + " " +
               args;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    std::filesystem::path dir_;
};

TEST_F(RewardsRun, TheWheelsReminderIsListedThenShownOnceWhenTheClockPassesIt) {
    const std::string spin = Script("spin.txt",
                                    "wait-until active Menu/DailyReward timeout 10\n"
                                    "click Menu/DailyReward/Header/Back\n"
                                    "after 0.5 click Menu/Main/Footer/SpinWheel\n"
                                    "after 0.5 click Menu/SpinWheel/Content/SWButton\n"
                                    "wait-until active Menu/SpinWheelClaim timeout 60\n"
                                    "after 0.5 click Menu/SpinWheelClaim/Content/Card/Collect\n"
                                    "after 0.5 quit\n");
    auto r = Launch(Game("--headless --scene 2 --now \"2024-05-01 09:00:00\" --script " + spin));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Count(r.out, "Send Message - Winnner: Prize"), 1) << r.out;
    EXPECT_NE(r.out.find("UpdateNotification For SpinWheel"), std::string::npos) << r.out;

    r = Launch(Game("--list-reminders"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.rfind("1 reminder scheduled\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("  2024-05-01 11:00:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("channelid  Lanesplit: The reward wheel is ready to spin again!"),
              std::string::npos)
        << r.out;

    // Half an hour later the game is up again; the script moves the clock past the reminder.
    const std::string wait = Script("wait.txt",
                                    "after 1 advance-clock 5460\n"
                                    "after 3 quit\n");
    r = Launch(Game("--headless --scene 2 --now \"2024-05-01 09:30:00\" --script " + wait));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Count(r.out, "Reminder: Lanesplit: The reward wheel is ready to spin again!"), 1)
        << r.out;
    EXPECT_EQ(Launch(Game("--list-reminders")).out, "no reminders scheduled\n");

    const std::string quit = Script("quit.txt", "after 1 quit\n");
    r = Launch(Game("--headless --scene 2 --now \"2024-05-02 09:30:00\" --script " + quit));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Count(r.out, "Reminder: "), 0) << r.out;
}

TEST_F(RewardsRun, TheDailyRewardExampleClaimsDayOneThroughItsAdvert) {
    // The command line examples/daily-reward.txt gives in its header.
    auto r = Launch(Game("--headless --now \"2024-05-01 09:00:00\" --script " LANESPLIT_EXAMPLES
                         "/daily-reward.txt"));
    ASSERT_EQ(r.code, 0) << r.out;
    r = Launch(Game("--dump-prefs"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("\"Currency\": {\n    \"kind\": \"int\",\n    \"value\": 500\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"CurrentDay\": {\n    \"kind\": \"int\",\n    \"value\": 1\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"value\": \"05/02/2024 09:00:"), std::string::npos) << r.out;
    r = Launch(Game("--list-reminders"));
    EXPECT_NE(r.out.find("  2024-05-02 09:00:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Your daily reward is ready"), std::string::npos) << r.out;
}

}  // namespace
