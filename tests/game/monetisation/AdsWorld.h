// AdsWorld: a bare engine with the game's advert facade as the scenes build it
// (assets/ads.json, its placements and panels), on an advert network of the
// test's choosing, with a fresh preference store and the log captured. The
// facade and caller tests use it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameData.h"
#include "game/monetisation/AdsManager.h"
#include "game/scenes/AdsArea.h"
#include "tests/game/gameplay/FreshDataDir.h"

namespace game {

class AdsWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto loaded = GameData::Load(std::get<std::filesystem::path>(GameData::DefaultAssetsDir()));
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GameData>>(loaded));
        data_ = std::get<std::unique_ptr<GameData>>(std::move(loaded)).release();
    }
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
    }
    void TearDown() override {
        engine::Application::ClearReachabilityOverride();
        AdsManager::doRevive = false;
        AdsManager::ClearGameHold(nullptr);
    }

    /// Builds the facade as a scene's area does.
    void MakeFacade() {
        rt.BeginBuild();
        AdsArea::MakeFacade(*data_, false);
        rt.EndBuild();
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
    }
    void Seconds(double s) { rt.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }
    static void Offline(bool offline) {
        if (offline) {
            engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
        } else {
            engine::Application::ClearReachabilityOverride();
        }
    }
    static bool On(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    bool Loading() const { return On(ads->ShowLoadingAdsPanel); }
    bool Failing() const { return On(ads->RewardFailedCanvas); }
    bool Succeeding() const { return On(ads->RewardCanvas); }
    std::string FailText() const { return ads->_rewardFailText->text(); }
    std::string RewardText() const { return ads->_rewardText->text(); }
    /// No panel, no popup, nothing on its way, time and sound given back.
    void ExpectPlayable(float timeScale = 1.0f) const {
        EXPECT_FALSE(Loading());
        EXPECT_FALSE(Failing());
        EXPECT_FALSE(Succeeding());
        EXPECT_EQ(ads->currentRequest(), 0u) << "a request is still on its way";
        EXPECT_FALSE(AdsManager::doRevive);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), timeScale);
    }

    static inline GameData* data_ = nullptr;
    engine::CapturingLogSink log;
    std::filesystem::path dir = FreshDataDir("lanesplit-ads-");
    engine::PreferenceStore store{dir};
    engine::Runtime rt;
    engine::InputSystem input;
    engine::UISystem ui;
    engine::AudioSystem audio;
    AdsManager* ads = nullptr;
};

}  // namespace game
