// Runtime: the engine's world for one run of the game — the clock, the loaded
// scenes, the component lifecycle, the timed sequences, the random source and
// the application state — and the frame that drives them:
//
//   BeginFrame hooks (input)
//   pending Starts
//   fixed steps (0.02 s of scaled time each): FixedUpdate, physics hooks,
//                                              WaitForFixedUpdate resumptions
//   Update
//   resumed timed sequences (next frame, seconds, conditions)
//   AfterUpdate hooks (tweens)
//   LateUpdate
//   LateFrame hooks (audio), Render hooks
//   WaitForEndOfFrame resumptions, EndFrame hooks
//   deferred destruction, then a requested scene load
//
// Exactly one Runtime is current at a time; the static facades (Time,
// SceneManager, Random, Application, World) act on it. Tests make one per case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Subsystem;
struct GameObjectDef;
enum class NetworkReachability;

struct RuntimeConfig {
    uint64_t seed = 0;
    float fixedDeltaTime = 0.02f;
    std::filesystem::path dataPath;
    bool headless = true;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    /// Destroys every object (OnDisable, OnDestroy) before the runtime goes.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    /// Runs one frame that started `unscaledDelta` seconds after the previous one.
    void Tick(double unscaledDelta);
    /// Runs `frames` frames of 1/fps seconds each (the virtual clock).
    void RunFrames(int frames, double fps = 60.0);
    /// Runs frames of 1/fps seconds until `done` returns true or `maxFrames` ran.
    /// Returns whether `done` became true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, double fps = 60.0);

    /// Loads a scene at once (start-up and tests); in-game loads go through SceneManager.
    void LoadSceneNow(int buildIndex);

    void AddSubsystem(Subsystem& subsystem);
    void RemoveSubsystem(Subsystem& subsystem);

    Clock& clock() { return clock_; }
    SequenceScheduler& sequences() { return sequences_; }
    Pcg32& random() { return random_; }
    Scene& activeScene() { return *activeScene_; }
    Scene& keptScene() { return *keptScene_; }

    /// Objects made between BeginBuild and the matching EndBuild wake up together
    /// at the outermost EndBuild (scene builders and prefab instantiation).
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    int componentCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class World;
    friend class Application;
    friend class Time;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct TimedDestroy {
        Ref<GameObject> object;
        double when;
    };
    struct ApplicationState {
        bool quitting = false;
        std::function<bool(const std::string&)> urlOpener;
        std::optional<NetworkReachability> reachability;
        std::filesystem::path dataPath;
        int screenSleepTimeout = -1;
        bool headless = true;
        int targetFrameRate = -1;
        bool dataCollection = false;
    };

    // Object and component bookkeeping.
    GameObject& CreateObject(GameObjectDef def);
    void RegisterComponent(Component& c);
    void UnregisterComponent(Component& c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void ObjectActivationChanged(GameObject& go, bool active);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void QueueDestroy(GameObject& go);
    void QueueDestroy(Component& c);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void ProcessDestroys();
    void CompactLists();
    template <class F>
    void ForEachAlive(int list, F&& call);
    void KeepAcrossLoads(GameObject& go);
    void MoveToScene(GameObject& root, Scene& scene);

    // Scenes.
    void RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> op);
    void ProcessSceneLoad();
    void DoLoad(int buildIndex);
    void UnloadAll(Scene& scene);

    static Runtime* current_;

    Clock clock_;
    SequenceScheduler sequences_;
    Pcg32 random_;
    ApplicationState app_;
    std::vector<Subsystem*> subsystems_;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    std::map<int, SceneEntry> sceneRegistry_;
    Event<Scene&> sceneLoaded_;
    std::optional<int> pendingLoad_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    int asyncFrames_ = 0;

    std::vector<Component*> lists_[3];
    bool listsDirty_ = false;
    int components_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> destroyBatch_;
    std::vector<TimedDestroy> timedDestroys_;
    int buildDepth_ = 0;
    std::vector<ObjectId> buildList_;
};

}  // namespace engine
