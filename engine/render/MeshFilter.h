// MeshFilter: which mesh an object shows. The MeshRenderer on the same object
// draws it; prefabs hand every copy the same shared mesh.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
