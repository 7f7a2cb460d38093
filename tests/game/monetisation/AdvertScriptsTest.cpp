// The revive's two scripts played by the lanesplit executable, headless: a
// crash, the revive accepted and its advert watched to the end rides on; the
// same advert closed early revives nothing and the offer counts down to the
// results.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/Launch.h"

namespace {

using Result = engine::testing::LaunchResult;

class AdvertScripts : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("lanesplit-ad-scripts-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    Result Play(const char* script) const {
        return engine::testing::Launch(
            std::string(LANESPLIT_EXECUTABLE) + " --headless --scene 3 --seconds 150" +
            " --data-dir " + (dir_ / "data").string() + " --config-dir " +
            (dir_ / "config").string() +
            " --pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1"
            " --pref CurrentLevelNo=int:2 --script " +
            LANESPLIT_AD_SCRIPTS + "/" + script);
    }
    std::filesystem::path dir_;
};

TEST_F(AdvertScripts, AcceptingTheReviveAndWatchingTheAdvertRidesOn) {
    const Result r = Play("revive-watched.txt");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Rewarded ad full screen content closed."), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("closed before its end"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("outcome: riding"), std::string::npos) << r.out;
}

TEST_F(AdvertScripts, ClosingTheAdvertEarlyRevivesNothingAndTheOfferCountsOn) {
    const Result r = Play("revive-closed-early.txt");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("closed before its end: no reward."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("outcome: crashed"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("(revive offered)"), std::string::npos) << "the offer declined by itself";
}

}  // namespace
