// HostedSceneTest: the fixture of tests that run a scene as the game builds it,
// through GameHost: the clips made once for the suite, a fresh data dir named
// after the test, the host on it with some stored preferences, and the log.
// The gameplay scene, autopilot, scene looks and ride scene tests derive it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "game/content/GameData.h"
#include "game/scenes/GameHost.h"

namespace game {

class HostedSceneTest : public ::testing::Test {
protected:
    // Making the clips takes a while: once for the whole suite.
    static void SetUpTestSuite() {
        clips_ = new engine::AudioClipLibrary();
        ASSERT_EQ(GameHost::LoadClips(std::get<std::filesystem::path>(GameData::DefaultAssetsDir()),
                                      *clips_),
                  "");
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }

    /// Makes the host on a fresh data dir and stores `prefs` in it; with `configDir`
    /// the player's settings and keys are read from there (and saved there).
    void MakeHost(std::initializer_list<std::pair<const char*, int>> prefs,
                  const std::filesystem::path& configDir = {}) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("lanesplit-") + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(dir_);
        auto made = GameHost::Create({.dataDir = dir_, .configDir = configDir, .clips = clips_});
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GameHost>>(made))
            << std::get<std::string>(made);
        host_ = std::get<std::unique_ptr<GameHost>>(std::move(made));
        for (const auto& [key, value] : prefs)
            engine::Prefs::SetInt(key, value);
    }
    void TearDown() override {
        host_.reset();
        std::filesystem::remove_all(dir_);
    }

    engine::Runtime& rt() { return host_->runtime(); }

    static inline engine::AudioClipLibrary* clips_ = nullptr;
    engine::CapturingLogSink log_;
    std::filesystem::path dir_;
    std::unique_ptr<GameHost> host_;
};

}  // namespace game
