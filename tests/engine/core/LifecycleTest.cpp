/*
 * Steps a Runtime by hand and compares the callbacks that components receive with the exact order
 * expected. Many of the tests attach CallLog components, which write tagged entries to a shared
 * list, then change an object's state or run a frame with Tick() and read the list. Creation,
 * activation and enabling are followed through to queued destruction, after which Ref handles read
 * empty. The later tests cover the per-frame callback mask, prefab copies, lookups and messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "tests/engine/core/CallLog.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::Calls;
using ::testing::ElementsAre;

// One frame at 50 fps is exactly one fixed step.
constexpr double kStep = 0.02;

TEST(Lifecycle, RuntimeObjectWakesAtAddAndStartsBeforeFirstStep) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    GameObject& go = GameObject::Create("A");
    // Outside a build, AddComponent() runs Awake and OnEnable before it returns. Start waits for
    // the next frame, where it comes ahead of the fixed step.
    go.AddComponent<CallLog>(log, "a");
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
    rt.Tick(kStep);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                 "a.LateUpdate"));
}

TEST(Lifecycle, BuilderObjectsWakeTogetherAfterTheBuilderInCreationOrder) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    rt.BeginBuild();
    GameObject& a = GameObject::Create("A");
    a.AddComponent<CallLog>(log, "a1");
    GameObject& b = GameObject::Create("B", &a.transform());
    b.AddComponent<CallLog>(log, "b");
    // This component is added after b but wakes before it: waking goes object by object in
    // creation order, and through an object's components within that.
    a.AddComponent<CallLog>(log, "a2");
    EXPECT_TRUE(log.empty());
    rt.EndBuild();
    EXPECT_THAT(log, ElementsAre("a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake",
                                 "b.OnEnable"));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    GameObject& go = GameObject::Create({.name = "A", .active = false});
    go.AddComponent<CallLog>(log, "a");
    rt.Tick(kStep);
    EXPECT_TRUE(log.empty());
    go.SetActive(true);
    go.SetActive(false);
    // The second activation brings OnEnable but no second Awake, since Awake runs once in a
    // component's life.
    go.SetActive(true);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"));
}

TEST(Lifecycle, ActivationFollowsTheHierarchy) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent.transform());
    child.AddComponent<CallLog>(log, "c");
    log.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // Under an inactive parent these calls change just the child's own flag. The log therefore
    // holds a single OnDisable and OnEnable pair, caused by the parent.
    child.SetActive(false);  // inactive already in the hierarchy: no callback
    child.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_THAT(log, ElementsAre("c.OnDisable", "c.OnEnable"));
}

TEST(Lifecycle, DisabledComponentIsNotUpdatedAndStartsWhenEnabled) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    GameObject& go = GameObject::Create("A");
    auto& c = go.AddComponent<CallLog>(log, "a");
    // Awake and OnEnable have already run when the component was added, so disabling it here holds
    // back Start. Start then runs in the first frame after it is enabled again.
    c.SetEnabled(false);
    rt.Tick(kStep);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    log.clear();
    c.SetEnabled(true);
    rt.Tick(kStep);
    EXPECT_THAT(log,
                ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST(Lifecycle, DestroyHappensAtEndOfFrameAndRefsReadEmpty) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent.transform());
    auto& comp = child.AddComponent<CallLog>(log, "c");
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<CallLog> compRef = comp;
    rt.Tick(kStep);
    log.clear();

    // Destroying the parent only queues it. The next Tick() still gives the child its full set of
    // updates, then runs OnDisable and OnDestroy, and the child goes along with its parent.
    World::Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there for the rest of the frame
    EXPECT_TRUE(parent.destroyQueued());
    rt.Tick(kStep);
    EXPECT_THAT(log, ElementsAre("c.FixedUpdate", "c.Update", "c.LateUpdate", "c.OnDisable",
                                 "c.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.get(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 0);
}

TEST(Lifecycle, DestroyingTwiceAndDestroyingAComponentAlone) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    GameObject& go = GameObject::Create("A");
    auto& a = go.AddComponent<CallLog>(log, "a");
    go.AddComponent<CallLog>(log, "b");
    log.clear();
    World::Destroy(a);
    // The second request must not queue the component twice, which would show as a repeated
    // OnDisable and OnDestroy. Although queued before its first frame, the component still gets
    // Start and one round of updates.
    World::Destroy(a);
    rt.Tick(kStep);
    EXPECT_THAT(
        log, ElementsAre("a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                         "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(go.components().size(), 1u);
}

TEST(Lifecycle, TimedDestroyWaitsScaledTime) {
    Runtime rt;
    GameObject& go = GameObject::Create("A");
    Ref<GameObject> ref = go;
    World::Destroy(go, 0.1f);
    // Four frames at 50 fps make 0.08 s, short of the 0.1 s delay. Two more make 0.12 s, a frame
    // beyond it, so rounding in the summed time does not matter.
    rt.RunFrames(4, 50.0);
    EXPECT_TRUE(ref);
    rt.RunFrames(2, 50.0);
    EXPECT_FALSE(ref);
}

// A component that deactivates its own object from Awake: OnEnable must not run.
class SelfDeactivating : public Behaviour {
public:
    explicit SelfDeactivating(Calls& log) : log_(&log) {}
    void Awake() override {
        log_->push_back("Awake");
        // This runs between Awake and the point where OnEnable would follow, so the active state
        // has to be checked again after Awake returns. A later activation then calls OnEnable
        // without repeating Awake.
        gameObject().SetActive(false);
    }
    void OnEnable() override { log_->push_back("OnEnable"); }

private:
    Calls* log_;
};

TEST(Lifecycle, AwakeThatDeactivatesItsObjectSkipsOnEnable) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    GameObject& go = GameObject::Create("A");
    go.AddComponent<SelfDeactivating>(log);
    EXPECT_THAT(log, ElementsAre("Awake"));
    go.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Awake", "OnEnable"));
}

TEST(Lifecycle, ComponentsWithoutFrameCallbacksAreNotListed) {
    struct Quiet : Component {};
    struct Busy : Component {
        int n = 0;
        void Update() override { ++n; }
    };
    // The mask is worked out at compile time from the callbacks a type overrides. CallLog also
    // overrides Awake, OnEnable, Start and others, but just the three per-frame callbacks appear
    // in its mask.
    static_assert(Component::CallbacksOf<Quiet>() == 0);
    static_assert(Component::CallbacksOf<Busy>() == Component::kUpdate);
    static_assert(Component::CallbacksOf<CallLog>() ==
                  (Component::kUpdate | Component::kLateUpdate | Component::kFixedUpdate));
    Runtime rt;
    auto& busy = GameObject::Create("A").AddComponent<Busy>();
    rt.RunFrames(3);
    EXPECT_EQ(busy.n, 3);
}

TEST(Lifecycle, PrefabInstancesAreFreshCopies) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    int built = 0;
    // The builder runs once for each instance, which the counter records. It captures the counter
    // and the log by reference, so both must outlive the prefab's use.
    Prefab prefab("Car", [&](Transform* parent) -> GameObject& {
        ++built;
        GameObject& root = GameObject::Create("Car", parent);
        GameObject::Create({.name = "Wheel", .parent = &root.transform(), .position = {1, 0, 0}});
        root.AddComponent<CallLog>(log, "car");
        return root;
    });
    GameObject& a = prefab.Instantiate({0, 0, 10}, Quat::Euler(0, 90, 0));
    EXPECT_THAT(log, ElementsAre("car.Awake", "car.OnEnable"));
    // A yaw of 90 degrees turns the wheel's local offset from +x to -z, so its world z is 10 - 1 =
    // 9.
    EXPECT_NEAR(a.transform().Find("Wheel")->position().z, 9.0f, 1e-5f);
    a.transform().Find("Wheel")->SetLocalPosition({5, 5, 5});
    // Instantiating from an existing object runs its prefab's builder again instead of copying the
    // object. The wheel moved on the first car is therefore back at (1, 0, 0) on the second.
    GameObject* b = World::Instantiate(a, {0, 0, 0}, IdentityRotation());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(b->transform().Find("Wheel")->localPosition(), Vector3(1, 0, 0));
    {
        CapturingLogSink sink;
        EXPECT_EQ(
            World::Instantiate(b->transform().Find("Wheel")->gameObject(), {}, IdentityRotation()),
            nullptr);
        EXPECT_TRUE(sink.Contains("was not built from a prefab"));
    }
}

TEST(Lifecycle, FindByNamePathTagAndType) {
    Calls log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& pause =
        GameObject::Create({.name = "Pause", .parent = &canvas.transform(), .tag = "Menu"});
    GameObject::Create({.name = "Hidden", .parent = &canvas.transform(), .active = false})
        .AddComponent<CallLog>(log, "h");
    EXPECT_EQ(GameObject::Find("Pause"), &pause);
    EXPECT_EQ(GameObject::Find("Canvas/Pause"), &pause);
    // Lookups by name or path skip inactive objects, even when the full path is right. The
    // searches by type do the same unless true is passed to include them.
    EXPECT_EQ(GameObject::Find("Canvas/Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Menu"), &pause);
    EXPECT_EQ(World::FindObjectOfType<CallLog>(), nullptr);
    EXPECT_NE(World::FindObjectOfType<CallLog>(true), nullptr);
    EXPECT_NE(canvas.GetComponentInChildren<CallLog>(true), nullptr);
    EXPECT_EQ(canvas.GetComponentInChildren<CallLog>(), nullptr);
    EXPECT_EQ(pause.path(), "Canvas/Pause");
}

TEST(Lifecycle, SendMessageReachesHandlersAndReportsMissingReceiver) {
    struct Receiver : Component {
        std::string got;
        // The return value says whether the message was handled, and SendMessage() passes that on
        // as its result. std::get throws if the argument holds another type, so the name is
        // checked first.
        bool OnMessage(std::string_view name, const MessageArg& arg) override {
            if (name != "Results") return false;
            got = std::get<std::string>(arg);
            return true;
        }
    };
    Runtime rt;
    GameObject& go = GameObject::Create("A");
    auto& r = go.AddComponent<Receiver>();
    EXPECT_TRUE(go.SendMessage("Results", std::string("Wheel 3")));
    EXPECT_EQ(r.got, "Wheel 3");
    EXPECT_FALSE(go.SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver));
}

}  // namespace
}  // namespace engine
