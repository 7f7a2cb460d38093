// The clips of a launch: registered with their lengths as the host is made; a
// launch with sound makes their samples in the background, a headless one
// (which plays nothing) never does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <variant>

#include "engine/audio/AudioClipLibrary.h"
#include "game/scenes/GameHost.h"

namespace {

using game::GameHost;

class GameHostClips : public ::testing::TestWithParam<bool> {};

TEST_P(GameHostClips, AreThereAtOnceAndSoundOnlyWithSound) {
    const bool headless = GetParam();
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string("lanesplit-host-clips-") + (headless ? "headless" : "sound"));
    std::filesystem::remove_all(dir);
    auto made = GameHost::Create({.dataDir = dir, .headless = headless});
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GameHost>>(made))
        << std::get<std::string>(made);
    const engine::AudioClipLibrary* library = engine::AudioClipLibrary::Current();
    ASSERT_NE(library, nullptr);
    const engine::AudioClipPtr music = library->Find("MenuMusic");
    const engine::AudioClipPtr click = library->Find("ButtonClick");
    ASSERT_TRUE(music && click);
    EXPECT_NEAR(music->length(), 20.0f, 0.01f);

    // Made on other threads: the test waits for them, a minute at most.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!headless && !(music->ready() && click->ready()) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(music->ready(), !headless);
    EXPECT_EQ(click->ready(), !headless);
    std::get<std::unique_ptr<GameHost>>(made).reset();
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(GameHost, GameHostClips, ::testing::Bool(),
                         [](const auto& c) { return c.param ? "Headless" : "WithSound"; });

}  // namespace
