// Mesh: triangle geometry kept on the CPU (positions, normals, texture
// coordinates, vertex colours and 32-bit indices). The standard shapes and the
// road strip are built here in code; MeshLibrary shares them by name so that
// every traffic car of a kind uses one mesh, which the renderer uploads once
// and draws instanced.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {

struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
    /// Multiplies the material colour.
    Color color = Color::White();
    /// 1: the vertex colour stands as it is, whatever the material's colour (lane
    /// markings keep their white on a road whose material is dark grey).
    float paint = 0.0f;
};

/// Axis-aligned box in the mesh's own space.
struct MeshBounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

/// The road strip's layout: `lanes` lanes of `laneWidth` across x (centred on
/// x = 0), `length` along +z from z = 0, dashed lines between lanes and solid
/// edge lines; an optional solid centre line (two-way roads).
struct RoadStripLayout {
    int lanes = 4;
    float laneWidth = 3.5f;
    float length = 100.0f;
    float lineWidth = 0.15f;
    float dashLength = 3.0f;
    float dashGap = 6.0f;
    bool centreLine = false;
    /// Multiplies the road's material colour: white lets the material decide the tarmac.
    Color asphalt = Color::White();
    /// Painted colours: they stand whatever the material (see Vertex::paint).
    Color marking{0.92f, 0.92f, 0.88f, 1.0f};
    Color centreMarking{0.95f, 0.78f, 0.15f, 1.0f};
};

class Mesh {
public:
    Mesh() = default;
    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    const MeshBounds& bounds() const { return bounds_; }
    /// Unique per mesh built in this process; the renderer keys its buffers by it.
    uint64_t uid() const { return uid_; }

    /// A coarser stand-in drawn instead of this mesh when the object covers fewer than
    /// lodPixels() pixels (radius on screen): far cars' wheels need not be round.
    const std::shared_ptr<const Mesh>& lod() const { return lod_; }
    float lodPixels() const { return lodPixels_; }
    /// This mesh with `coarser` as its stand-in below `pixels`.
    Mesh WithLod(std::shared_ptr<const Mesh> coarser, float pixels) &&;

    // The standard shapes, centred on the origin and one unit across unless said.
    /// A cube with one face per side (flat normals), size 1 x 1 x 1.
    static Mesh Box(const Vector3& size = Vector3(1.0f));
    /// A cylinder along y, height 1, diameter 1, with caps.
    static Mesh Cylinder(int segments = 16);
    /// A 1 x 1 quad in the xy plane facing -z (towards a camera looking along +z).
    static Mesh Quad();
    /// A flat plane in xz, facing +y, `size` across, `divisions` cells a side.
    static Mesh Plane(float size = 10.0f, int divisions = 1);
    /// A UV sphere of diameter 1.
    static Mesh Sphere(int segments = 16, int rings = 12);
    /// A road strip with lane markings as vertex colours (see RoadStripLayout).
    static Mesh RoadStrip(const RoadStripLayout& layout);

private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    MeshBounds bounds_;
    uint64_t uid_ = 0;
    std::shared_ptr<const Mesh> lod_;
    float lodPixels_ = 0.0f;
};

}  // namespace engine
