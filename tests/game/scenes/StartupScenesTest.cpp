// The start and loading scenes as a launch meets them: the consent question
// once, its answer kept, a decline that quits and asks again, and the loading
// bar that fills on real time whatever holds the time scale.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/StartupScenes.h"
#include "game/state/PrefKeys.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

class StartupScenesTest : public HostedSceneTest {
protected:
    void Launch(std::initializer_list<std::pair<const char*, int>> prefs) {
        ASSERT_NO_FATAL_FAILURE(MakeHost(prefs));
        host_->Start(StartupScenes::kStartScene);
        rt().Tick(1.0 / 60.0);
    }
    int Scene() { return engine::SceneManager::GetActiveScene().buildIndex(); }
};

TEST_F(StartupScenesTest, TheFirstLaunchAsksAndAcceptingGoesOnThroughTheLoadingBar) {
    Launch({{"ShowOnceAtStart", 1}, {"ShowAppOpen", 1}});
    EXPECT_EQ(Scene(), StartupScenes::kStartScene);
    EXPECT_TRUE(engine::GameObject::Find("Consent/ConsentPanel"));
    EXPECT_EQ(PrefKeys::ShowOnceAtStart.Get(), 0);
    EXPECT_EQ(PrefKeys::ShowAppOpen.Get(), 0);
    EXPECT_FALSE(engine::Application::dataCollectionEnabled());

    ASSERT_TRUE(host_->ui().ClickPath("Consent/ConsentPanel/Accept"));
    rt().Tick(1.0 / 60.0);
    EXPECT_EQ(PrefKeys::Consent.Get(), 1);
    EXPECT_TRUE(engine::Application::dataCollectionEnabled());
    EXPECT_TRUE(log_.Contains("Consent has been provided. The SDK is now collecting data!"));
    ASSERT_EQ(Scene(), StartupScenes::kLoadingScene);

    // Something holds the time scale at 0: the bar still fills on real time, puts the
    // time scale back half-way and loads the menu once full.
    engine::Time::SetTimeScale(0.0f);
    auto* bar = engine::GameObject::Find("Loading/LoadingBar")->GetComponent<engine::Slider>();
    rt().RunFrames(30);
    EXPECT_NEAR(bar->value(), 25.0f, 1.5f);  // 50 a second
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    rt().RunFrames(45);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(rt().RunUntil([this] { return Scene() == 2; }, 120));
}

TEST_F(StartupScenesTest, ConsentGivenBeforeGoesStraightToTheLoadingScene) {
    Launch({{"Consent", 1}});
    EXPECT_EQ(Scene(), StartupScenes::kLoadingScene);
    EXPECT_TRUE(engine::Application::dataCollectionEnabled());
}

TEST_F(StartupScenesTest, DecliningQuitsAndTheQuestionComesAgain) {
    Launch({});
    ASSERT_TRUE(host_->ui().ClickPath("Consent/ConsentPanel/Decline"));
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(PrefKeys::Consent.Get(), 0);
    EXPECT_TRUE(PrefKeys::Consent.Exists());
    EXPECT_FALSE(engine::Application::dataCollectionEnabled());

    host_.reset();
    auto made = GameHost::Create({.dataDir = dir_, .clips = clips_});
    host_ = std::get<std::unique_ptr<GameHost>>(std::move(made));
    host_->Start(StartupScenes::kStartScene);
    rt().Tick(1.0 / 60.0);
    EXPECT_TRUE(engine::GameObject::Find("Consent/ConsentPanel"));
}

TEST_F(StartupScenesTest, ThePrivacyButtonOpensTheAddressOfTheSettings) {
    Launch({});
    std::string opened;
    engine::Application::SetUrlOpener([&opened](const std::string& url) {
        opened = url;
        return true;
    });
    ASSERT_TRUE(host_->ui().ClickPath("Consent/ConsentPanel/Privacy"));
    EXPECT_EQ(opened, host_->data().menus.links.privacyPolicy);
    EXPECT_EQ(opened.rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace game
