// The ghost of the best run in the gameplay scene as the game builds it: it
// rides the kept run's places in the run's own time, touches nothing, shows
// the gap on the HUD, and its switch in the options' DISPLAY page hides it and
// is kept for the next run; a level with no best kept has none.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/BestRun.h"
#include "game/gameplay/GhostRider.h"
#include "game/gameplay/RunRecorder.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/scenes/GameplayScene.h"
#include "game/state/DesktopSettings.h"
#include "game/state/PersonalBests.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

constexpr float kGhostSpeed = 25.0f;  // m/s, from the start line
const std::string kSwitch = "Panels/PauseMenu/Options/Display/Ghost";

class GhostScene : public HostedSceneTest {
protected:
    /// A run of OneWay level 1 scoring 5000 kept in the data dir (straight down the
    /// middle at kGhostSpeed, for a minute), and `storedBest` as the level's best.
    void KeepABestRun(int storedBest) {
        engine::Prefs::SetInt(PersonalBests::Key(0, 1), storedBest);
        ReplayFile best;
        best.version = "elsewhere";  // a ghost rides whatever version kept it
        best.score = 5000.0f;
        best.track.sampleSeconds = 0.1f;
        for (int i = 0; i <= 600; ++i)
            best.track.positions.push_back({0.0f, 0.6f, kGhostSpeed * 0.1f * i});
        const std::vector<uint8_t> bytes = best.Encode();
        ASSERT_TRUE(engine::AtomicFile::Write(
            BestRun::Path(0, 1),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    void Launch(int level, int storedBest = 5000) {
        ASSERT_NO_FATAL_FAILURE(MakeHost(
            {{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"CurrentLevelNo", level}}));
        ASSERT_NO_FATAL_FAILURE(KeepABestRun(storedBest));
        host_->Start(GameplayScene::kBuildIndex);
    }
    bool RunUntilLive() {
        VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
        return controller && rt().RunUntil([&] { return controller->gameStarted; }, 60 * 10);
    }
    static engine::Text* Gap() {
        engine::GameObject* go = engine::UISystem::FindByPath("Canvas/GhostGap");
        return go ? go->GetComponent<engine::Text>() : nullptr;
    }
};

TEST_F(GhostScene, TheBestRunRidesAlongAsAGhostThatTouchesNothing) {
    Launch(1);
    GhostRider* ghost = GhostRider::Current();
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(RunUntilLive());
    rt().RunFrames(120);  // two seconds of riding: the bike that starts slow falls behind
    const double t = RunRecorder::Current()->runTime();
    EXPECT_NEAR(ghost->transform().position().z, kGhostSpeed * t, 0.01);
    ASSERT_TRUE(ghost->model);
    EXPECT_TRUE(ghost->model->activeInHierarchy());

    // A bike's look and nothing else: surfaces, translucent, no body, no collider.
    std::vector<engine::Rigidbody*> bodies;
    std::vector<engine::BoxCollider*> colliders;
    std::vector<engine::MeshRenderer*> surfaces;
    ghost->model->GetComponentsInChildren(bodies, /*includeInactive=*/true);
    ghost->model->GetComponentsInChildren(colliders, /*includeInactive=*/true);
    ghost->model->GetComponentsInChildren(surfaces, /*includeInactive=*/true);
    EXPECT_TRUE(bodies.empty());
    EXPECT_TRUE(colliders.empty());
    for (const engine::MeshRenderer* r : surfaces) {
        ASSERT_TRUE(r->sharedMaterial);
        EXPECT_EQ(r->sharedMaterial->kind, engine::MaterialKind::Transparent);
        EXPECT_LT(r->sharedMaterial->color.a, 1.0f);
    }
    EXPECT_GT(surfaces.size(), 3u);

    // The gap: the rider is behind, so it reads later (+) and short of it (−).
    engine::Text* gap = Gap();
    ASSERT_NE(gap, nullptr);
    EXPECT_TRUE(gap->gameObject().activeInHierarchy());
    const float behind =
        VX_PlayerHandler::instance->transform().position().z - ghost->transform().position().z;
    ASSERT_LT(behind, -1.0f);
    std::string expected;
    GhostRider::FormatGap(t - ghost->TimeAt(VX_PlayerHandler::instance->transform().position().z),
                          true, behind, expected);
    EXPECT_EQ(gap->text(), expected);
    EXPECT_EQ(gap->text().rfind("+", 0), 0u) << gap->text();
    EXPECT_NE(gap->text().find(" s / \u2212"), std::string::npos) << gap->text();

    // Paused, the ghost waits too: it keeps to the run's scaled time.
    ASSERT_TRUE(host_->ui().ClickPath("Canvas/PauseButton"));
    const float pausedAt = ghost->transform().position().z;
    rt().RunFrames(30);
    EXPECT_FLOAT_EQ(ghost->transform().position().z, pausedAt);
}

TEST_F(GhostScene, ItsSwitchHidesItAndIsKeptForTheNextRun) {
    Launch(1);
    ASSERT_TRUE(RunUntilLive());
    rt().RunFrames(120);
    GhostRider* ghost = GhostRider::Current();
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(host_->ui().ClickPath("Canvas/PauseButton"));
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Buttons/Options"));
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Options/OpenDisplay"));
    const auto* label = engine::GameObject::Find(kSwitch + "/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "ON");
    ASSERT_TRUE(host_->ui().ClickPath(kSwitch));
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "OFF");
    EXPECT_FALSE(DesktopSettings::Current()->showGhost);
    rt().RunFrames(2);
    EXPECT_FALSE(ghost->model->activeInHierarchy());
    EXPECT_FALSE(Gap()->gameObject().activeInHierarchy());

    // The next run starts with it hidden, and the switch brings it back.
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Options/Display/Back"));
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Options/Back"));
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Buttons/Restart"));
    rt().RunFrames(2);
    ASSERT_TRUE(RunUntilLive());
    rt().RunFrames(120);
    ghost = GhostRider::Current();
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(ghost->model->activeInHierarchy());
    EXPECT_FALSE(Gap()->gameObject().activeInHierarchy());
    ASSERT_TRUE(host_->ui().ClickPath("Canvas/PauseButton"));
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Buttons/Options"));
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Options/OpenDisplay"));
    label = engine::GameObject::Find(kSwitch + "/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "OFF");
    ASSERT_TRUE(host_->ui().ClickPath(kSwitch));
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Options/Display/Back"));
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Options/Back"));
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Buttons/Resume"));
    rt().RunFrames(2);
    EXPECT_TRUE(ghost->model->activeInHierarchy());
    EXPECT_TRUE(DesktopSettings::Current()->showGhost);
}

TEST_F(GhostScene, ALevelWithNoBestKeptHasNoGhost) {
    Launch(2);  // the best kept is level 1's
    EXPECT_EQ(GhostRider::Current(), nullptr);
    ASSERT_TRUE(RunUntilLive());
    EXPECT_EQ(Gap(), nullptr);
    // Its switch is there all the same, to turn the ghost off before there is one.
    EXPECT_NE(engine::UISystem::FindByPath(kSwitch), nullptr);
}

TEST_F(GhostScene, AKeptRunThatIsNotTheStoredBestRidesNoGhost) {
    // The best moved on with a run that kept no replay: the file left is a lesser run.
    Launch(1, /*storedBest=*/6000);
    EXPECT_EQ(GhostRider::Current(), nullptr);
}

}  // namespace
}  // namespace game
