/*
 * Passes each static call on to the current Runtime, which holds the scene registry, the active
 * scene and the loaded event. Nothing is stored here, so registrations belong to one Runtime and
 * must be made again for the next.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index a second time replaces its name and builder.
    Runtime::Current().sceneRegistry_[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) {
    return Runtime::Current().sceneRegistry_.count(buildIndex) > 0;
}

std::vector<std::pair<int, std::string>> SceneManager::RegisteredScenes() {
    std::vector<std::pair<int, std::string>> scenes;
    // The registry is an ordered map, so the list comes out by ascending index.
    for (const auto& [index, entry] : Runtime::Current().sceneRegistry_)
        scenes.emplace_back(index, entry.name);
    return scenes;
}

void SceneManager::LoadScene(int buildIndex) {
    Runtime::Current().RequestLoad(buildIndex, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // Runtime and caller share the operation, so either may drop it first.
    Runtime::Current().RequestLoad(buildIndex, op);
    return op;
}

Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().activeScene();
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Runtime::Current().sceneRegistry_.size());
}

Event<Scene&>& SceneManager::sceneLoaded() {
    return Runtime::Current().sceneLoaded_;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Runtime::Current().KeepAcrossLoads(object);
}

}  // namespace engine
