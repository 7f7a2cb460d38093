/*
 * Checks which object each of five singleton bases takes as its instance, and what happens to
 * later copies when they wake or a scene is replaced. Small derived types stand for the bases, and
 * BuildScene fills a scene with numbered copies of them. Instances are looked up through statics,
 * so each test makes its Runtime before the first lookup. Destruction and requested scene loads
 * are given ticks to take effect before the results are read.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/util/Singleton.h"
#include "game/util/SingletonInternal.h"
#include "game/util/SingletonPro.h"
#include "game/util/SingletonScene.h"
#include "game/util/SingletonScenePro.h"

namespace QOVA {
namespace {

struct Lonely : Singleton<Lonely> {};
// Extends the creation step, going on only as the registered instance.
struct Kept : Singleton<Kept> {
    // Static, so it outlives a test and has to be reset by the one that counts with it.
    static inline int setups = 0;
    void Awake() override {
        // The base step must run first, because it decides whether this copy is registered. A
        // rejected copy still returns here and runs on, hence the test that follows.
        Singleton::Awake();
        if (registeredInstance()) ++setups;
    }
};
struct PerScene : SingletonScene<PerScene> {};
struct KeptPro : SingletonPro<KeptPro> {};
struct PerScenePro : SingletonScenePro<PerScenePro> {};
// Makes the base's instance() reachable for the tests, as a pointer and not a reference.
struct Hidden : SingletonInternal<Hidden> {
    static Hidden* Registered() { return instance(); }
};

using engine::GameObject;
using engine::World;

TEST(Singleton, InstanceMakesOneObjectNamedAfterTheType) {
    engine::Runtime rt;
    Lonely& a = Lonely::Instance();
    Lonely& b = Lonely::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.name(), "Lonely");
    EXPECT_EQ(World::FindObjectsOfType<Lonely>().size(), 1u);
    // A destroyed instance counts as absent: the next lookup makes a new one.
    World::Destroy(a.gameObject());
    // After this tick a and b no longer refer to a live object. The new instance is judged by
    // count and name, since its address could happen to be the same.
    rt.Tick(0.02);
    Lonely& c = Lonely::Instance();
    EXPECT_EQ(World::FindObjectsOfType<Lonely>().size(), 1u);
    EXPECT_EQ(c.name(), "Lonely");
    EXPECT_EQ(KeptPro::Instance().name(), "KeptPro");
}

// Scene 0 holds two of each kind, scene 1 one more of each.
void BuildScene(const char* tag, int copies) {
    // Creation order matters: copy 0 is made first and is the one expected to register.
    for (int i = 0; i < copies; ++i) {
        // Tag "A" and index 1 give "A1", hence names such as "KeptA1".
        const std::string n = std::string(tag) + std::to_string(i);
        GameObject::Create("Kept" + n, nullptr).AddComponent<Kept>();
        GameObject::Create("KeptPro" + n, nullptr).AddComponent<KeptPro>();
        GameObject::Create("PerScene" + n, nullptr).AddComponent<PerScene>();
        GameObject::Create("PerScenePro" + n, nullptr).AddComponent<PerScenePro>();
        GameObject::Create("Hidden" + n, nullptr).AddComponent<Hidden>();
    }
}

TEST(Singleton, LaterCopiesLeaveOrStayUnregisteredByKind) {
    // Earlier tests may have raised the static count.
    Kept::setups = 0;
    engine::Runtime rt;
    engine::SceneManager::Register(0, "First", [](engine::Scene&) { BuildScene("A", 2); });
    engine::SceneManager::Register(1, "Second", [](engine::Scene&) { BuildScene("B", 1); });
    rt.LoadSceneNow(0);
    rt.Tick(0.02);
    EXPECT_EQ(Kept::Instance().name(), "KeptA0");
    EXPECT_EQ(KeptPro::Instance().name(), "KeptProA0");
    EXPECT_EQ(GameObject::Find("KeptA1"), nullptr);  // destroyed itself
    EXPECT_EQ(GameObject::Find("KeptProA1"), nullptr);
    EXPECT_EQ(PerScene::Instance().name(), "PerSceneA0");
    EXPECT_NE(GameObject::Find("PerSceneA1"), nullptr);  // stays, unregistered
    EXPECT_EQ(PerScenePro::Instance().name(), "PerSceneProA0");
    EXPECT_NE(GameObject::Find("PerSceneProA1"), nullptr);
    EXPECT_EQ(Hidden::Registered()->name(), "HiddenA0");

    engine::SceneManager::LoadScene(1);
    rt.Tick(0.02);
    rt.Tick(0.02);
    EXPECT_EQ(Kept::Instance().name(), "KeptA0");  // survived the load
    EXPECT_EQ(GameObject::Find("KeptB0"), nullptr);
    EXPECT_EQ(KeptPro::Instance().name(), "KeptProA0");
    EXPECT_EQ(World::FindObjectsOfType<Kept>().size(), 1u);
    // Three copies woke, A0, A1 and B0, but only A0 went on past the registration check.
    EXPECT_EQ(Kept::setups, 1);
    // The first scene's instances went with it, so the new scene's register.
    EXPECT_EQ(PerScene::Instance().name(), "PerSceneB0");
    EXPECT_EQ(PerScenePro::Instance().name(), "PerSceneProB0");
    EXPECT_EQ(Hidden::Registered()->name(), "HiddenB0");
}

TEST(Singleton, AnInstanceLookedUpBeforeItsCreationStepStillCountsAsItself) {
    // Outside the builder, which fills it by reference, so it can be compared after the load.
    Kept* early = nullptr;
    engine::Runtime rt;
    engine::SceneManager::Register(0, "Build", [&](engine::Scene&) {
        GameObject::Create("Early", nullptr).AddComponent<Kept>();
        early = &Kept::Instance();  // its Awake has not run yet
    });
    engine::SceneManager::Register(1, "Next", [](engine::Scene&) {});
    rt.LoadSceneNow(0);
    engine::SceneManager::LoadScene(1);
    rt.Tick(0.02);
    rt.Tick(0.02);
    // Had the creation step taken the instance found earlier for another object, Early would have
    // destroyed itself as a copy. It must also outlive the load of scene 1.
    ASSERT_NE(GameObject::Find("Early"), nullptr);
    EXPECT_EQ(&Kept::Instance(), early);
}

}  // namespace
}  // namespace QOVA
