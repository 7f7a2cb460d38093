/*
 * Checks when a scene change takes effect, what survives it and how a pending load reports itself.
 * A test owns a Runtime, registers scene builders under build indices and advances frames by hand.
 * LoadSceneNow swaps at once, while LoadScene and LoadSceneAsync leave the old scene active until
 * a following Tick ends, so assertions sit on both sides of that Tick.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/engine/core/CallLog.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::Calls;
using ::testing::ElementsAre;

TEST(Scenes, LoadReplacesTheSceneAtEndOfFrameAndKeepsPersistentObjects) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    SceneManager::Register(0, "Start", [&](Scene&) {
        GameObject::Create("Old").AddComponent<CallLog>(log, "old");
        GameObject& kept = GameObject::Create("Kept");
        kept.AddComponent<CallLog>(log, "kept");
        SceneManager::DontDestroyOnLoad(kept);
    });
    SceneManager::Register(
        1, "Menu", [&](Scene&) { GameObject::Create("New").AddComponent<CallLog>(log, "new"); });
    int loaded = 0;
    // Fires for LoadSceneNow as well, so the two loads below bring the count to 2.
    SceneManager::sceneLoaded().Add([&](Scene& s) {
        ++loaded;
        log.push_back("loaded:" + s.name());
    });
    rt.LoadSceneNow(0);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    rt.Tick(0.02);
    // Drops the first scene's start-up entries, so that the list below covers one frame and the
    // swap at its end.
    log.clear();

    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);  // not before the end of the frame
    rt.Tick(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // The old scene gets its whole frame before its teardown, and sceneLoaded comes after the new
    // objects are awake. There is no new.Update, because the swap follows the frame's updates.
    EXPECT_THAT(log, ElementsAre("old.FixedUpdate", "kept.FixedUpdate", "old.Update", "kept.Update",
                                 "old.LateUpdate", "kept.LateUpdate", "old.OnDisable",
                                 "old.OnDestroy", "new.Awake", "new.OnEnable", "loaded:Menu"));
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_EQ(loaded, 2);
}

TEST(Scenes, TimeSinceLevelLoadRestartsAtEachLoad) {
    Runtime rt;
    SceneManager::Register(3, "Gameplay", [](Scene&) {});
    rt.LoadSceneNow(3);
    rt.RunFrames(60);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4f);
    SceneManager::LoadScene(3);
    rt.Tick(1.0 / 60.0);
    // The load comes at the end of the frame, after its 1/60 s was counted, so this reads 0 and
    // not 0.0167.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-4f);
}

TEST(Scenes, AsyncLoadReportsProgressThenIsDone) {
    Runtime rt;
    SceneManager::Register(1, "Loading", [](Scene&) {});
    SceneManager::Register(2, "Menu", [](Scene&) {});
    rt.LoadSceneNow(1);
    auto op = SceneManager::LoadSceneAsync(2);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 8; ++i) {
        rt.Tick(0.02);
        progress.push_back(op->progress);
    }
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    // Equal neighbours count as sorted, so progress may stand still at 0.9 but must not drop.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    op->allowSceneActivation = true;
    rt.Tick(0.02);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
}

TEST(Scenes, UnregisteredIndexIsLoggedAndIgnored) {
    Runtime rt;
    CapturingLogSink sink;
    SceneManager::LoadScene(7);
    rt.Tick(0.02);
    EXPECT_TRUE(sink.Contains("build index 7"));
    // -1 is the index while no scene has been loaded; the failed request leaves it alone.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
}

TEST(Scenes, ReparentingIntoAKeptObjectMovesTheSubtree) {
    Runtime rt;
    SceneManager::Register(0, "A", [](Scene&) {});
    rt.LoadSceneNow(0);
    GameObject& kept = GameObject::Create("Kept");
    SceneManager::DontDestroyOnLoad(kept);
    GameObject& child = GameObject::Create("Child");
    GameObject::Create("Grandchild", &child.transform());
    // The child was created outside the persistent object; taking it as parent is what carries the
    // child and its own child through the reload.
    child.transform().SetParent(&kept.transform());
    SceneManager::LoadScene(0);
    rt.Tick(0.02);
    EXPECT_NE(GameObject::Find("Kept/Child/Grandchild"), nullptr);
}

}  // namespace
}  // namespace engine
