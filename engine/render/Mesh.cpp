/*
 * Builds the engine's stock shapes in code: box, cylinder, quad, plane, sphere and a marked road
 * strip. Each shape function fills a local Builder with vertices and triangles, and Build moves
 * the arrays into a Mesh, whose constructor takes an id and measures the bounds. Shapes may list
 * corners in either direction, because Builder::Tri settles the winding from the normals; those
 * normals must therefore be right before a triangle is added. The id counter is the only state
 * shared between meshes.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Starts at 1, so 0 is not handed out; atomic, so meshes built on several threads still get
// different ids.
std::atomic<uint64_t> nextUid{1};

// Gathers vertices and triangles; every triangle is wound so that its
// geometric normal agrees with its vertices' normals, which keeps the front
// faces consistent for back-face culling whatever order the shapes list them in.
struct Builder {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;

    // Adds without looking for an equal vertex, so faces that meet at an edge can keep separate
    // normals and uvs. The index returned stays valid as the array grows, which a reference would
    // not.
    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv, Color c = Color::White()) {
        v.push_back({p, n, uv, c});
        return static_cast<uint32_t>(v.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 g = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // Only the sign of the dot product matters, so the sum is not normalised. In Mesh::Quad
        // the corners give a geometric normal along +z while the vertex normals point along -z, so
        // b and c are swapped. A triangle without area gives 0 and keeps its order.
        const Vector3 n = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(g, n) < 0.0f) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    /// A flat quad from four corners in order around its edge.
    void Quad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 n, Color c = Color::White(),
              Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 0}, Vector2 uv2 = {1, 1},
              Vector2 uv3 = {0, 1}) {
        const uint32_t a = Add(p0, n, uv0, c), b = Add(p1, n, uv1, c), d = Add(p2, n, uv2, c),
                       e = Add(p3, n, uv3, c);
        // The two triangles share the diagonal from p0 to p2, so the corners must follow the edge;
        // crossed corners would fold the quad.
        Tri(a, b, d);
        Tri(a, d, e);
    }
    // Moves the arrays out, so it is the last call on a builder.
    Mesh Build(std::string name) { return Mesh(std::move(name), std::move(v), std::move(idx)); }
};

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : name_(std::move(name)),
      vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      uid_(nextUid.fetch_add(1)) {
    if (!vertices_.empty()) {
        // Starting from the first vertex keeps the origin out of the box when the mesh lies away
        // from it. The member is read because the parameter has been moved from. An empty mesh
        // keeps its default bounds.
        bounds_.min = bounds_.max = vertices_[0].position;
        for (const Vertex& vx : vertices_) {
            bounds_.min = glm::min(bounds_.min, vx.position);
            bounds_.max = glm::max(bounds_.max, vx.position);
        }
    }
}

// Callable only on a temporary or a moved mesh, so it chains onto a shape function without copying
// the arrays. The coarser mesh is shared, not copied.
Mesh Mesh::WithLod(std::shared_ptr<const Mesh> coarser, float pixels) && {
    lod_ = std::move(coarser);
    lodPixels_ = pixels;
    return std::move(*this);
}

Mesh Mesh::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    // Each face: its normal and two axes across it.
    const Vector3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const Vector3& n : normals) {
        // The helper axis must not be parallel to the normal, or the cross product would be zero;
        // hence x for the top and bottom faces and y for the rest.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 w = glm::cross(n, u);
        // For size (2, 4, 6) the +x face has its centre at (1, 0, 0) and half axes of 2 along y
        // and 3 along z. Each face has its own four vertices, so the edges shade hard.
        const Vector3 c = n * h;
        const Vector3 du = u * h, dw = w * h;
        b.Quad(c - du - dw, c + du - dw, c + du + dw, c - du + dw, n);
    }
    return b.Build("Box");
}

// One unit across and one high, centred on the origin along y. Fewer than 3 segments would enclose
// no volume.
Mesh Mesh::Cylinder(int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const uint32_t top = b.Add({0, 0.5f, 0}, {0, 1, 0}, {0.5f, 0.5f});
    const uint32_t bottom = b.Add({0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 =
            2.0f * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        // The last segment ends at u = 1 on its own vertices; sharing those at u = 0 would squeeze
        // the whole texture backwards into it.
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const uint32_t s0 = b.Add(d0 * 0.5f + Vector3(0, -0.5f, 0), d0, {u0, 0});
        const uint32_t s1 = b.Add(d1 * 0.5f + Vector3(0, -0.5f, 0), d1, {u1, 0});
        const uint32_t s2 = b.Add(d1 * 0.5f + Vector3(0, 0.5f, 0), d1, {u1, 1});
        const uint32_t s3 = b.Add(d0 * 0.5f + Vector3(0, 0.5f, 0), d0, {u0, 1});
        b.Tri(s0, s1, s2);
        b.Tri(s0, s2, s3);
        // The rim is added again for the caps because its normal here points up or down, not
        // outwards. The uvs map the cap to the circle that fills the texture.
        const uint32_t t0 = b.Add(d0 * 0.5f + Vector3(0, 0.5f, 0), {0, 1, 0},
                                  {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
        const uint32_t t1 = b.Add(d1 * 0.5f + Vector3(0, 0.5f, 0), {0, 1, 0},
                                  {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
        b.Tri(top, t0, t1);
        const uint32_t b0 = b.Add(d0 * 0.5f + Vector3(0, -0.5f, 0), {0, -1, 0},
                                  {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
        const uint32_t b1 = b.Add(d1 * 0.5f + Vector3(0, -0.5f, 0), {0, -1, 0},
                                  {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
        b.Tri(bottom, b1, b0);
    }
    return b.Build("Cylinder");
}

Mesh Mesh::Quad() {
    Builder b;
    // Faces -z, so a camera looking along +z sees its front.
    b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.Build("Quad");
}

Mesh Mesh::Plane(float size, int divisions) {
    divisions = std::max(divisions, 1);
    Builder b;
    const float step = size / static_cast<float>(divisions);
    const float half = size * 0.5f;
    for (int z = 0; z < divisions; ++z) {
        for (int x = 0; x < divisions; ++x) {
            const float x0 = -half + step * static_cast<float>(x), x1 = x0 + step;
            const float z0 = -half + step * static_cast<float>(z), z1 = z0 + step;
            // The uvs run once over the whole plane, not once per cell: with size 10 and 5
            // divisions, the second cell spans -3 to -1 and u from 0.2 to 0.4.
            const auto uv = [&](float px, float pz) {
                return Vector2((px + half) / size, (pz + half) / size);
            };
            b.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {0, 1, 0}, Color::White(),
                   uv(x0, z0), uv(x1, z0), uv(x1, z1), uv(x0, z1));
        }
    }
    return b.Build("Plane");
}

Mesh Mesh::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    // With a single ring both triangle tests below would fail and the sphere would be empty.
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        // One column more than there are segments: the last lies on the first but carries u = 1,
        // so the texture closes at the seam.
        for (int s = 0; s <= segments; ++s) {
            const float theta =
                2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                            std::sin(phi) * std::sin(theta));
            b.Add(n * 0.5f, n,
                  {static_cast<float>(s) / static_cast<float>(segments),
                   1.0f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    // The row stride must match the loop above: with 8 segments a row holds 9 vertices, so at(1,
    // 0) is 9.
    const auto at = [segments](int r, int s) {
        return static_cast<uint32_t>(r * (segments + 1) + s);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // At each pole a whole row falls on one point, so one triangle of each cell there has
            // no area and is left out. With 8 segments and 4 rings, 48 triangles remain.
            if (r > 0) b.Tri(at(r, s), at(r, s + 1), at(r + 1, s + 1));
            if (r < rings - 1) b.Tri(at(r, s), at(r + 1, s + 1), at(r + 1, s));
        }
    }
    return b.Build("Sphere");
}

// The strip is centred across x but runs from z = 0 to its length, so its origin is at the near
// end.
Mesh Mesh::RoadStrip(const RoadStripLayout& L) {
    Builder b;
    const int lanes = std::max(L.lanes, 1);
    const float width = L.laneWidth * static_cast<float>(lanes);
    const float half = width * 0.5f;
    const float length = std::max(L.length, 0.1f);
    const Vector3 up(0, 1, 0);
    // The asphalt in cells of about ten units along the road and one lane across,
    // so that per-vertex lighting from nearby lamps still reads on it.
    const int rows = std::max(1, static_cast<int>(std::ceil(length / 10.0f)));
    for (int row = 0; row < rows; ++row) {
        const float z0 = length * static_cast<float>(row) / static_cast<float>(rows);
        const float z1 = length * static_cast<float>(row + 1) / static_cast<float>(rows);
        for (int lane = 0; lane < lanes; ++lane) {
            const float x0 = -half + L.laneWidth * static_cast<float>(lane), x1 = x0 + L.laneWidth;
            // The uvs are positions in units, so the texture keeps its scale whatever the road's
            // size.
            b.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, up, L.asphalt, {x0, z0},
                   {x1, z0}, {x1, z1}, {x0, z1});
        }
    }
    // Markings float a little above the asphalt so they never fight it for depth.
    constexpr float kLift = 0.02f;
    const float lw = L.lineWidth * 0.5f;
    const auto strip = [&](float x, float z0, float z1, Color c) {
        // Remembers where the new vertices begin, so that only the marking's four get the paint
        // flag and the asphalt keeps its default.
        const size_t first = b.v.size();
        b.Quad({x - lw, kLift, z0}, {x + lw, kLift, z0}, {x + lw, kLift, z1}, {x - lw, kLift, z1},
               up, c, {x - lw, z0}, {x + lw, z0}, {x + lw, z1}, {x - lw, z1});
        for (size_t k = first; k < b.v.size(); ++k)
            b.v[k].paint = 1.0f;
    };
    // Edge lines are centred one line width in, which leaves half a line width of asphalt outside
    // them.
    strip(-half + L.lineWidth, 0.0f, length, L.marking);
    strip(half - L.lineWidth, 0.0f, length, L.marking);
    // The floor keeps the dash loop advancing when dash and gap are both zero.
    const float period = std::max(L.dashLength + L.dashGap, 0.1f);
    for (int lane = 1; lane < lanes; ++lane) {
        const float x = -half + L.laneWidth * static_cast<float>(lane);
        // True only for an even lane count: with 4 lanes, lane 2 starts at x = 0. The two lines
        // have a gap of one line width between them, and they replace the dashes there.
        if (L.centreLine && lane * 2 == lanes) {
            strip(x - L.lineWidth, 0.0f, length, L.centreMarking);
            strip(x + L.lineWidth, 0.0f, length, L.centreMarking);
            continue;
        }
        for (float z = 0.0f; z < length; z += period) {
            // The last dash is cut at the road's end: dashes of 3 with gaps of 6 on a length of 20
            // give 0 to 3, 9 to 12 and 18 to 20.
            strip(x, z, std::min(z + L.dashLength, length), L.marking);
        }
    }
    return b.Build("RoadStrip");
}

}  // namespace engine
