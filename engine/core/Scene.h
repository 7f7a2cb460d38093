// Scene: owns the game objects of one loaded scene (or of the kept-objects
// scene that survives loads). Made and destroyed by the Runtime when scenes
// load; the game builds a scene's content in a SceneBuilder.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The build index the scene was registered under; -1 for the kept-objects scene
    /// and for the untitled scene a runtime starts with.
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    std::vector<GameObject*> GetRootGameObjects() const;
    /// Every object of the scene, roots and descendants, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    int objectCount() const { return static_cast<int>(objects_.size()); }

private:
    friend class Runtime;
    friend class GameObject;
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

    GameObject& Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);

    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
