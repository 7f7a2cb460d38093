// The autopilot across runs: it outlives the gameplay scene, so after Next or
// RESTART the new run's bike must find it riding again, not still done with the
// last one. A hand-built scene stands in for the two runs.
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/gameplay/Autopilot.h"
#include "game/gameplay/VX_GameOver_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_UIDashboardDisplay.h"
#include "tests/game/gameplay/FreshDataDir.h"

namespace game {
namespace {

VX_PlayerHandler& Bike() {
    engine::GameObject& bike = engine::GameObject::Create("Bike");
    auto& body = bike.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    return bike.AddComponent<VX_PlayerHandler>();
}

TEST(AutopilotRuns, ANewRunAfterTheResultsIsRiddenToo) {
    engine::CapturingLogSink log;
    engine::PreferenceStore store{FreshDataDir("lanesplit-autopilot-")};
    engine::Runtime rt;
    engine::PhysicsWorld physics;
    engine::GameObject::Create("Controller").AddComponent<VX_GamePlay_Handler>();
    engine::GameObject::Create("Dashboard").AddComponent<VX_UIDashboardDisplay>();
    auto& results = engine::GameObject::Create("Results").AddComponent<VX_GameOver_Handler>();
    results.Panal = engine::GameObject::Create({.name = "ResultsPanel", .active = false});
    auto& autopilot = engine::GameObject::Create("Autopilot").AddComponent<Autopilot>();

    VX_PlayerHandler& first = Bike();
    rt.Tick(0.02);
    first.gameOver = true;
    results.Panal->SetActive(true);
    rt.Tick(0.02);
    ASSERT_TRUE(autopilot.finished());
    EXPECT_EQ(autopilot.runsFinished(), 1);

    // The next run: the results go, a new bike comes.
    engine::World::Destroy(first.gameObject());
    results.Panal->SetActive(false);
    VX_PlayerHandler& second = Bike();
    rt.Tick(0.02);
    EXPECT_FALSE(autopilot.finished());
    second.gameOver = true;
    results.Panal->SetActive(true);
    rt.Tick(0.02);
    EXPECT_TRUE(autopilot.finished());
    EXPECT_EQ(autopilot.runsFinished(), 2);
}

}  // namespace
}  // namespace game
