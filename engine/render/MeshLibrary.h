// MeshLibrary: the meshes of a run shared by name, so that sixty traffic cars
// built by the same prefab share one mesh. Made by whoever builds the engine
// (the app, a test fixture); prefab builders reach it through the static
// functions while it lives. Without one, each request builds a fresh mesh.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SmallFunction.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    static MeshLibrary* Current();

    using Builder = SmallFunction<Mesh(), 96>;
    /// The mesh kept under `name`, built by `build` the first time it is asked for.
    static std::shared_ptr<const Mesh> Get(std::string_view name, Builder build);
    /// The mesh kept under `name`, or null.
    static std::shared_ptr<const Mesh> Find(std::string_view name);

    // The standard shapes under their names: "Box", "Cylinder", "Quad", "Plane", "Sphere".
    static std::shared_ptr<const Mesh> Box();
    static std::shared_ptr<const Mesh> Cylinder();
    static std::shared_ptr<const Mesh> Quad();
    static std::shared_ptr<const Mesh> Plane();
    static std::shared_ptr<const Mesh> Sphere();

    int size() const { return static_cast<int>(meshes_.size()); }

private:
    static MeshLibrary* current_;
    MeshLibrary* previous_ = nullptr;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
};

}  // namespace engine
