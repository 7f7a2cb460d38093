// SceneManager: loads scenes by build index. Scenes are registered with a
// builder that makes their objects; a load replaces the active scene at the end
// of the frame (objects kept with DontDestroyOnLoad survive) and raises
// sceneLoaded after the new objects are awake and enabled, before their Start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class Scene;
class GameObject;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void Register(int buildIndex, std::string name, SceneBuilder builder);
    static bool IsRegistered(int buildIndex);
    /// Build index and name of every registered scene, in build order.
    static std::vector<std::pair<int, std::string>> RegisteredScenes();
    /// Replaces the active scene at the end of this frame.
    static void LoadScene(int buildIndex);
    /// Loads over a few frames; the operation reports progress.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
    /// Raised with the new scene once it is loaded.
    static Event<Scene&>& sceneLoaded();
    /// Keeps the object (its root, with all descendants) across scene loads.
    static void DontDestroyOnLoad(GameObject& object);
};

}  // namespace engine
