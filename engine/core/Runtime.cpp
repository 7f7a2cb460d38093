/*
 * Carries game objects through waking, starting, per-frame callbacks and destruction, with Tick as
 * the one frame step. Activation queues components for Start, and Tick runs those starts ahead of
 * the fixed and update passes. Destroy requests only join a queue, which Tick empties after the
 * last pass and before any pending scene load. Callbacks may create, disable or destroy objects at
 * almost every step, so the loops here walk by index, test flags again after a callback, and hold
 * ids where an object may die.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

namespace {
constexpr int kUpdateList = 0;
constexpr int kLateList = 1;
constexpr int kFixedList = 2;
constexpr int kAsyncLoadFrames = 4;
// Rounding slack: an accumulator a hair short of a whole step still counts as one.
constexpr double kFixedEpsilon = 1e-9;
}  // namespace

Runtime::Runtime(RuntimeConfig config) : random_(config.seed) {
    assert(current_ == nullptr && "only one Runtime may be current");
    current_ = this;
    clock_.fixedDeltaTime = config.fixedDeltaTime;
    app_.dataPath = std::move(config.dataPath);
    app_.headless = config.headless;
    activeScene_.reset(new Scene(-1, "Untitled"));
    keptScene_.reset(new Scene(-1, "DontDestroyOnLoad"));
}

// Objects go while current_ is still set, so their OnDestroy can reach Runtime::Current().
// ProcessDestroys then handles whatever those callbacks queued.
Runtime::~Runtime() {
    UnloadAll(*activeScene_);
    UnloadAll(*keptScene_);
    ProcessDestroys();
    sequences_.StopAll();
    activeScene_.reset();
    keptScene_.reset();
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    assert(current_ && "no Runtime is current");
    return *current_;
}

Runtime* Runtime::TryCurrent() {
    return current_;
}

void Runtime::AddSubsystem(Subsystem& s) {
    subsystems_.push_back(&s);
}

void Runtime::RemoveSubsystem(Subsystem& s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), &s), subsystems_.end());
}

int Runtime::componentCount() const {
    return components_;
}

// ---------------------------------------------------------------------------
// The frame.

template <class F>
void Runtime::ForEachAlive(int list, F&& call) {
    // Components added meanwhile are appended; they have not started, so they are skipped.
    auto& l = lists_[list];
    // An index survives the list growing during a call, where an iterator would not. Null entries
    // are components unregistered since the last CompactLists.
    for (size_t i = 0; i < l.size(); ++i) {
        Component* c = l[i];
        if (c && c->activeAndEnabled_ && c->started_) call(*c);
    }
}

void Runtime::Tick(double unscaledDelta) {
    if (unscaledDelta < 0.0) unscaledDelta = 0.0;
    Clock& c = clock_;
    ++c.frameCount;
    c.frameTime = unscaledDelta;
    c.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    c.unscaledTime += unscaledDelta;
    // The cap comes before the time scale and leaves unscaled time alone. With a cap of 0.1 and a
    // scale of 0.5, a 0.3 s frame adds 0.3 to unscaledTime but 0.05 to time.
    const double clamped = std::min(unscaledDelta, static_cast<double>(c.maximumDeltaTime));
    const double scaled = clamped * c.timeScale;
    c.deltaTime = static_cast<float>(scaled);
    c.time += scaled;
    sequences_.SetClock(c.frameCount, c.time, c.unscaledTime);

    for (Subsystem* s : subsystems_)
        s->BeginFrame();
    RunPendingStarts();

    c.fixedAccumulator += scaled;
    // With a 0.02 step, a 0.05 s frame runs two steps and carries about 0.01 over. A step of zero
    // must skip the loop, which would otherwise not end.
    while (c.fixedAccumulator + kFixedEpsilon >= c.fixedDeltaTime && c.fixedDeltaTime > 0.0f) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        // Components activated during the previous step get their Start before this step's
        // FixedUpdate.
        RunPendingStarts();
        ForEachAlive(kFixedList, [](Component& comp) { comp.FixedUpdate(); });
        for (Subsystem* s : subsystems_)
            s->FixedStep(c.fixedDeltaTime);
        sequences_.ResumeFixedWaits();
        c.inFixedStep = false;
    }
    // The slack can let the last step take slightly more than was there.
    if (c.fixedAccumulator < 0.0) c.fixedAccumulator = 0.0;

    RunPendingStarts();
    ForEachAlive(kUpdateList, [](Component& comp) { comp.Update(); });
    // Frame waits resume after every Update and before any LateUpdate, so LateUpdate sees what
    // they changed.
    sequences_.ResumeFrameWaits(c.frameCount, c.time, c.unscaledTime);
    for (Subsystem* s : subsystems_)
        s->AfterUpdate();
    ForEachAlive(kLateList, [](Component& comp) { comp.LateUpdate(); });
    for (Subsystem* s : subsystems_)
        s->LateFrame();
    for (Subsystem* s : subsystems_)
        s->Render();
    sequences_.ResumeEndOfFrameWaits();
    for (Subsystem* s : subsystems_)
        s->EndFrame();

    // Timed destroys due this frame join the queue.
    if (!timedDestroys_.empty()) {
        for (TimedDestroy& t : timedDestroys_) {
            // Due times are in scaled time, so a time scale of 0 holds these destroys back.
            if (t.when <= c.time) {
                if (GameObject* go = t.object.get()) QueueDestroy(*go);
                t.object.reset();
            }
        }
        // This also drops entries whose object died some other way before its time.
        std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });
    }
    ProcessDestroys();
    ProcessSceneLoad();
    // Compacting renumbers the slots, so it has to wait until no ForEachAlive pass is running.
    CompactLists();
}

void Runtime::RunFrames(int frames, double fps) {
    for (int i = 0; i < frames; ++i)
        Tick(1.0 / fps);
}

// The condition is asked before each frame and once more after the last, so a maxFrames of 0 still
// asks it once.
bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames, double fps) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Tick(1.0 / fps);
    }
    return done();
}

// ---------------------------------------------------------------------------
// Objects and components.

GameObject& Runtime::CreateObject(GameObjectDef def) {
    // A child lives in its parent's scene, which may be the kept one; only roots default to the
    // active scene.
    Scene& scene = def.parent ? def.parent->gameObject().scene() : *activeScene_;
    GameObject& go =
        scene.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(def.name), scene)));
    go.tag_ = std::move(def.tag);
    go.layer_ = def.layer;
    go.activeSelf_ = def.active;
    go.transform_.localPosition_ = def.position;
    go.transform_.localRotation_ = def.rotation;
    go.transform_.localScale_ = def.scale;
    if (def.parent) {
        go.transform_.parent_ = def.parent;
        def.parent->children_.push_back(&go.transform_);
    }
    const bool parentActive = def.parent ? def.parent->gameObject().activeInHierarchy_ : true;
    go.activeInHierarchy_ = def.active && parentActive;
    if (buildDepth_ > 0) {
        go.inBuild_ = true;
        // Stored as an id because the object may be destroyed before the build ends.
        buildList_.push_back(go.id());
    }
    return go;
}

void Runtime::BeginBuild() {
    ++buildDepth_;
}

void Runtime::EndBuild() {
    assert(buildDepth_ > 0);
    // Builds nest, as when a builder instantiates a prefab; only the outermost end wakes anything.
    if (--buildDepth_ > 0) return;
    std::vector<ObjectId> list;
    // Emptied before any callback runs, so a build begun in Awake collects into a fresh list.
    list.swap(buildList_);
    for (ObjectId id : list) {
        auto* go = static_cast<GameObject*>(Object::Lookup(id));
        if (!go) continue;
        // Cleared one object at a time in creation order, so while one wakes, the later ones still
        // ignore activation changes until their own turn.
        go->inBuild_ = false;
        if (go->activeInHierarchy_ && !go->destroyQueued_) ObjectActivationChanged(*go, true);
    }
}

void Runtime::RegisterComponent(Component& c) {
    ++components_;
    for (int k = 0; k < 3; ++k) {
        // Bit k of the callbacks selects list k, so a value of 5 joins the update and fixed lists
        // but not the late one.
        if (c.callbacks_ & (1u << k)) {
            c.listSlot_[k] = static_cast<int32_t>(lists_[k].size());
            lists_[k].push_back(&c);
        }
    }
}

void Runtime::UnregisterComponent(Component& c) {
    --components_;
    for (int k = 0; k < 3; ++k) {
        if (c.listSlot_[k] >= 0) {
            // The entry is nulled, not erased, because erasing would shift the list under a
            // running pass and make it skip a component.
            lists_[k][static_cast<size_t>(c.listSlot_[k])] = nullptr;
            c.listSlot_[k] = -1;
            listsDirty_ = true;
        }
    }
}

void Runtime::CompactLists() {
    if (!listsDirty_) return;
    for (int k = 0; k < 3; ++k) {
        auto& l = lists_[k];
        std::erase(l, nullptr);
        // Survivors keep their order but move down, so each must learn its new slot before it can
        // be unregistered.
        for (size_t i = 0; i < l.size(); ++i)
            l[i]->listSlot_[k] = static_cast<int32_t>(i);
    }
    listsDirty_ = false;
}

void Runtime::QueueStart(Component& c) {
    // Disabling and enabling again before the first Start queues a component twice; the started_
    // test in RunPendingStarts keeps Start to one call.
    if (!c.started_) pendingStart_.emplace_back(&c);
}

void Runtime::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        // Starts queued by a Start land in the emptied pending list and run in the next round of
        // this loop, within the same call.
        startBatch_.swap(pendingStart_);
        for (const Ref<Component>& ref : startBatch_) {
            Component* c = ref.get();
            // A component disabled by now is dropped here; enabling it again queues it anew.
            if (c && !c->started_ && c->activeAndEnabled_) {
                c->started_ = true;
                c->Start();
            }
        }
        startBatch_.clear();
    }
}

void Runtime::ActivateComponent(Component& c) {
    GameObject& go = *c.owner_;
    if (c.destroyQueued_) return;
    if (!c.awoken_) {
        // Set before the call so that activation re-entered from Awake does not run Awake again.
        c.awoken_ = true;
        c.Awake();
        if (!go.activeInHierarchy_) return;  // Awake deactivated its object
    }
    // Awake runs even on a disabled component; only OnEnable and Start wait for enabled_, which is
    // read after Awake because Awake may change it.
    if (c.enabled_ && !c.activeAndEnabled_) {
        c.activeAndEnabled_ = true;
        c.OnEnable();
        QueueStart(c);
    }
}

void Runtime::DeactivateComponent(Component& c) {
    if (c.activeAndEnabled_) {
        c.activeAndEnabled_ = false;
        c.OnDisable();
    }
}

// The caller must already have updated activeInHierarchy_, since the loop compares it with
// `active` to notice a callback reversing the change.
void Runtime::ObjectActivationChanged(GameObject& go, bool active) {
    if (go.inBuild_) return;  // wakes up when its builder is done
    auto& comps = go.components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        if (go.activeInHierarchy_ != active) return;  // a callback flipped it back
        Component& c = *comps[i];
        if (active) {
            ActivateComponent(c);
        } else {
            DeactivateComponent(c);
        }
    }
    // DeactivateComponent leaves sequences running, so they are stopped here, when the whole
    // object goes inactive.
    if (!active) {
        for (size_t i = 0; i < comps.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(comps[i].get())) sequences_.StopAllHostedBy(b);
        }
    }
}

void Runtime::QueueDestroy(GameObject& go) {
    if (go.destroyQueued_) return;
    go.destroyQueued_ = true;
    destroyQueue_.push_back(go.id());
}

void Runtime::QueueDestroy(Component& c) {
    if (c.destroyQueued_) return;
    c.destroyQueued_ = true;
    destroyQueue_.push_back(c.id());
}

void Runtime::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        // Swapping lets callbacks queue more destroys without touching the batch being walked. An
        // id whose object already went with its parent looks up as null and is skipped.
        destroyBatch_.swap(destroyQueue_);
        for (ObjectId id : destroyBatch_) {
            Object* o = Object::Lookup(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
        destroyBatch_.clear();
    }
}

void Runtime::DestroyComponentNow(Component& c) {
    GameObject& go = *c.owner_;
    const ObjectId id = c.id();
    DeactivateComponent(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) sequences_.StopAllHostedBy(b);
    // OnDisable or the stopping of sequences may have led to this component being freed, so it is
    // looked up again before use, and once more after OnDestroy.
    if (Object::Lookup(id) != &c) return;
    if (c.awoken_) c.OnDestroy();
    if (Object::Lookup(id) != &c) return;
    auto& comps = go.components_;
    auto it =
        std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != comps.end()) comps.erase(it);  // frees the component
}

// Works in phases over the whole subtree: disable and stop sequences, then call OnDestroy, then
// free. Every OnDestroy therefore runs before this call frees any object of the tree.
void Runtime::DestroyNow(GameObject& root) {
    const ObjectId rootId = root.id();
    // Collect the subtree first: callbacks must not change what is being destroyed.
    std::vector<ObjectId> subtree;
    std::vector<Transform*> stack{&root.transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject().id());
        // Pushed in reverse so siblings pop in order. A root A with children B and C, and D under
        // B, is listed A, B, D, C and later freed C, D, B, A.
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it)
            stack.push_back(*it);
    }
    for (ObjectId id : subtree) {
        auto* go = static_cast<GameObject*>(Object::Lookup(id));
        if (!go) continue;
        go->destroyQueued_ = true;
        if (go->activeInHierarchy_ && !go->inBuild_) {
            for (size_t i = 0; i < go->components_.size(); ++i)
                DeactivateComponent(*go->components_[i]);
        }
        for (size_t i = 0; i < go->components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get()))
                sequences_.StopAllHostedBy(b);
        }
    }
    for (ObjectId id : subtree) {
        auto* go = static_cast<GameObject*>(Object::Lookup(id));
        if (!go) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            if (c.awoken_ && !c.destroyedCalled_) {
                // Marked before the call, so a nested destroy of the same object does not call
                // OnDestroy twice.
                c.destroyedCalled_ = true;
                c.OnDestroy();
            }
        }
    }
    auto* live = static_cast<GameObject*>(Object::Lookup(rootId));
    // An OnDestroy may already have destroyed the root, which leaves nothing to free here.
    if (!live) return;
    live->transform_.DetachFromParent();
    // Free descendants before the root, leaves first.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        auto* go = static_cast<GameObject*>(Object::Lookup(*it));
        if (!go) continue;
        go->transform_.children_.clear();
        go->transform_.parent_ = nullptr;
        // Takes ownership from the scene; the object is freed when `owned` ends with this
        // iteration.
        std::unique_ptr<GameObject> owned = go->scene_->Release(*go);
    }
}

void Runtime::KeepAcrossLoads(GameObject& go) {
    // The whole tree moves, because unloading works from roots and takes their descendants along.
    GameObject& root = go.transform_.root().gameObject();
    if (&root.scene() == keptScene_.get()) return;
    MoveToScene(root, *keptScene_);
}

void Runtime::MoveToScene(GameObject& root, Scene& scene) {
    std::vector<Transform*> stack{&root.transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& go = t->gameObject();
        if (go.scene_ != &scene) {
            // Only ownership changes hands; the object keeps its address and id, so pointers and
            // Refs to it stay valid.
            std::unique_ptr<GameObject> owned = go.scene_->Release(go);
            go.scene_ = &scene;
            scene.Adopt(std::move(owned));
        }
        for (Transform* child : t->children_)
            stack.push_back(child);
    }
}

// ---------------------------------------------------------------------------
// Scenes.

void Runtime::RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> op) {
    if (!sceneRegistry_.count(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build settings");
        // Marked done even though nothing loads, so code waiting on the operation does not wait
        // forever.
        if (op) op->isDone = true;
        return;
    }
    // One load can be pending at a time; a later request replaces it and restarts the frame count.
    pendingLoad_ = buildIndex;
    pendingAsync_ = std::move(op);
    asyncFrames_ = 0;
}

void Runtime::ProcessSceneLoad() {
    if (!pendingLoad_) return;
    if (pendingAsync_) {
        ++asyncFrames_;
        pendingAsync_->progress =
            std::min(0.9f, 0.9f * static_cast<float>(asyncFrames_) / kAsyncLoadFrames);
        // Progress goes 0.225, 0.45, 0.675, 0.9 over four frames, then stays at 0.9 until
        // activation is allowed.
        if (asyncFrames_ < kAsyncLoadFrames || !pendingAsync_->allowSceneActivation) return;
    }
    const int index = *pendingLoad_;
    // Cleared before loading, so a load requested by a callback inside DoLoad survives for a later
    // frame.
    pendingLoad_.reset();
    std::shared_ptr<AsyncOperation> op = std::move(pendingAsync_);
    DoLoad(index);
    if (op) {
        op->progress = 1.0f;
        op->isDone = true;
    }
}

void Runtime::UnloadAll(Scene& scene) {
    // Roots in creation order; each takes its descendants with it.
    for (;;) {
        GameObject* root = nullptr;
        // The search restarts after each root, because DestroyNow removes entries from this list
        // and its callbacks may change it further.
        for (const auto& go : scene.objects_) {
            if (!go->transform_.parent_) {
                root = go.get();
                break;
            }
        }
        if (!root) break;
        DestroyNow(*root);
    }
}

// Loads within the call, so the active scene's objects are gone when it returns, whereas
// RequestLoad leaves that to the end of a Tick.
void Runtime::LoadSceneNow(int buildIndex) {
    if (!sceneRegistry_.count(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build settings");
        return;
    }
    DoLoad(buildIndex);
}

void Runtime::DoLoad(int buildIndex) {
    const SceneEntry& entry = sceneRegistry_.at(buildIndex);
    UnloadAll(*activeScene_);
    // Clears destroys queued by the OnDestroy callbacks while the old scene object still exists.
    // Objects in the kept scene are left alone unless they were queued themselves.
    ProcessDestroys();
    activeScene_.reset(new Scene(buildIndex, entry.name));
    clock_.levelLoadTime = clock_.time;
    BeginBuild();
    entry.builder(*activeScene_);
    EndBuild();
    // Told after EndBuild, so listeners find the new objects awake, though their Start waits for
    // the next RunPendingStarts.
    for (Subsystem* s : subsystems_)
        s->SceneLoaded(*activeScene_);
    sceneLoaded_.Raise(*activeScene_);
}

}  // namespace engine
