/*
 * Hands out meshes by name from the current library, building each on its first request and
 * returning the same shared object afterwards. Constructing a library puts it in front of the one
 * that was current, and destroying it while current brings that one back, so nested libraries must
 * end in reverse order.
 */
#include "engine/render/MeshLibrary.h"

#include <utility>

namespace engine {

MeshLibrary* MeshLibrary::current_ = nullptr;

MeshLibrary::MeshLibrary() : previous_(current_) {
    current_ = this;
}

MeshLibrary::~MeshLibrary() {
    if (current_ == this) current_ = previous_;
}

MeshLibrary* MeshLibrary::Current() {
    return current_;
}

std::shared_ptr<const Mesh> MeshLibrary::Get(std::string_view name, Builder build) {
    // With no library the result is stored nowhere, so two requests for one name yield two
    // separate meshes.
    if (!current_) return build ? std::make_shared<const Mesh>(build()) : nullptr;
    auto& meshes = current_->meshes_;
    // A hit ignores `build`: the first builder to use a name decides its mesh.
    if (auto it = meshes.find(name); it != meshes.end()) return it->second;
    if (!build) return nullptr;
    auto mesh = std::make_shared<const Mesh>(build());
    meshes.emplace(std::string(name), mesh);
    return mesh;
}

std::shared_ptr<const Mesh> MeshLibrary::Find(std::string_view name) {
    if (!current_) return nullptr;
    auto it = current_->meshes_.find(name);
    return it != current_->meshes_.end() ? it->second : nullptr;
}

std::shared_ptr<const Mesh> MeshLibrary::Box() {
    return Get("Box", [] { return Mesh::Box(); });
}
// Round shapes come with coarser stand-ins for when they are small on screen:
// the triangles, not the pixels, are what a far wheel costs.
std::shared_ptr<const Mesh> MeshLibrary::Cylinder() {
    return Get("Cylinder", [] {
        auto four = std::make_shared<const Mesh>(Mesh::Cylinder(4));
        auto eight = std::make_shared<const Mesh>(Mesh::Cylinder(8).WithLod(std::move(four), 6.0f));
        return Mesh::Cylinder(16).WithLod(std::move(eight), 20.0f);
    });
}
std::shared_ptr<const Mesh> MeshLibrary::Quad() {
    return Get("Quad", [] { return Mesh::Quad(); });
}
std::shared_ptr<const Mesh> MeshLibrary::Plane() {
    return Get("Plane", [] { return Mesh::Plane(); });
}
std::shared_ptr<const Mesh> MeshLibrary::Sphere() {
    return Get("Sphere", [] {
        auto coarse = std::make_shared<const Mesh>(Mesh::Sphere(6, 4));
        auto middle =
            std::make_shared<const Mesh>(Mesh::Sphere(10, 7).WithLod(std::move(coarse), 6.0f));
        return Mesh::Sphere(16, 12).WithLod(std::move(middle), 20.0f);
    });
}

}  // namespace engine
