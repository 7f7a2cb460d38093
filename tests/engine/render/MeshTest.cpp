/*
 * Builds the procedural meshes and checks them through their vertices, indices and bounds. Closed
 * shapes have each triangle's winding compared with the direction out of the shape, flat ones with
 * the stored normal, and the road strip is sorted into asphalt and markings by vertex colour. The
 * last test covers the mesh cache, which is used through static calls but shares meshes only while
 * a MeshLibrary object is alive, so the scopes in that test matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"

namespace engine {
namespace {

// Every triangle must face away from the shape's centre: the renderer culls
// back faces, so one wrongly wound triangle is a hole in a car.
void ExpectOutwardFacing(const Mesh& m, const Vector3& inside) {
    // The check suits shapes whose faces can all be seen from the inside point, as convex ones
    // can; a concave shape could fail it with correct winding.
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    // This stops the helper before the loop could read past the last full triple.
    ASSERT_EQ(idx.size() % 3, 0u);
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position,
                      c = v[idx[i + 2]].position;
        // For a box top with corners (-1, 0.5, -2), (-1, 0.5, 2) and (1, 0.5, 2) this gives (0, 8,
        // 0), and the dot product with the centroid is 4. A triangle without area gives 0 and
        // fails too.
        const Vector3 n = glm::cross(b - a, c - a);
        const Vector3 centroid = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(n, centroid - inside), 0.0f) << m.name() << " triangle " << i / 3;
    }
}

TEST(Mesh, ClosedShapesAreWoundOutwardAndFitTheirBounds) {
    struct Case {
        std::string name;
        std::function<Mesh()> build;
        Vector3 min, max;
    };
    const Case cases[] = {
        {"box",
         [] {
             // The argument is the full size, so the bounds are half of it on each side of the
             // origin.
             return Mesh::Box({2, 1, 4});
         },
         {-1, -0.5f, -2},
         {1, 0.5f, 2}},
        {"cylinder", [] { return Mesh::Cylinder(12); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", [] { return Mesh::Sphere(12, 8); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh m = c.build();
        // A mesh without triangles would pass the winding loop unchecked.
        EXPECT_GT(m.triangleCount(), 0);
        ExpectOutwardFacing(m, Vector3(0.0f));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m.bounds().min[k], c.min[k], 1e-4f);
            EXPECT_NEAR(m.bounds().max[k], c.max[k], 1e-4f);
        }
    }
}

TEST(Mesh, FlatShapesFaceTheirNormal) {
    for (const Mesh& m : {Mesh::Quad(), Mesh::Plane(10.0f, 3)}) {
        const auto& v = m.vertices();
        const auto& idx = m.indices();
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vector3 n = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                         v[idx[i + 2]].position - v[idx[i]].position);
            EXPECT_GT(glm::dot(n, v[idx[i]].normal), 0.0f) << m.name();
        }
    }
    // Three cells a side make nine squares of two triangles each.
    EXPECT_EQ(Mesh::Plane(10.0f, 3).triangleCount(), 18);
}

TEST(Mesh, RoadStripSpansItsLanesAndCarriesMarkings) {
    RoadStripLayout layout{.lanes = 4, .laneWidth = 3.0f, .length = 50.0f};
    const Mesh road = Mesh::RoadStrip(layout);
    // Four lanes of 3 are 12 wide and centred on x = 0, while z starts at 0 and runs forward.
    EXPECT_NEAR(road.bounds().min.x, -6.0f, 1e-4f);
    EXPECT_NEAR(road.bounds().max.x, 6.0f, 1e-4f);
    EXPECT_NEAR(road.bounds().min.z, 0.0f, 1e-4f);
    EXPECT_NEAR(road.bounds().max.z, 50.0f, 1e-4f);
    int asphalt = 0, marking = 0;
    for (const Vertex& v : road.vertices()) {
        EXPECT_GT(v.normal.y, 0.99f);
        // Vertices are told apart by exact colour, so the layout's asphalt and marking colours
        // must differ, or one vertex would need both paint values.
        if (v.color == layout.asphalt) {
            ++asphalt;
            EXPECT_EQ(v.paint, 0.0f);  // tinted by the road's material
        }
        if (v.color == layout.marking) {
            ++marking;
            EXPECT_GT(v.position.y, 0.0f);  // above the asphalt, no depth fighting
            EXPECT_EQ(v.paint, 1.0f);       // white whatever the material
        }
    }
    EXPECT_GT(asphalt, 0);
    EXPECT_GT(marking, 0);

    layout.centreLine = true;
    int yellow = 0;
    const Mesh twoWay = Mesh::RoadStrip(layout);
    for (const Vertex& v : twoWay.vertices())
        yellow += v.color == layout.centreMarking;
    EXPECT_GT(yellow, 0);
}

TEST(MeshLibrary, SharesMeshesByNameWhileItLives) {
    EXPECT_EQ(MeshLibrary::Current(), nullptr);
    // Without a library every request is a fresh mesh.
    EXPECT_NE(MeshLibrary::Box()->uid(), MeshLibrary::Box()->uid());
    {
        MeshLibrary lib;
        int builds = 0;
        const auto build = [&builds] {
            ++builds;
            return Mesh::Box({2, 1, 4});
        };
        // The name alone is the key: the second call returns the stored mesh without running its
        // builder.
        const auto a = MeshLibrary::Get("car", build);
        const auto b = MeshLibrary::Get("car", build);
        EXPECT_EQ(a.get(), b.get());
        EXPECT_EQ(builds, 1);
        EXPECT_EQ(MeshLibrary::Find("car").get(), a.get());
        // Looking up an unknown name neither builds nor stores anything.
        EXPECT_EQ(MeshLibrary::Find("bus"), nullptr);
        EXPECT_EQ(MeshLibrary::Box().get(), MeshLibrary::Box().get());
        // The two entries are "car" and the default box.
        EXPECT_EQ(lib.size(), 2);
    }
    EXPECT_EQ(MeshLibrary::Current(), nullptr);
}

}  // namespace
}  // namespace engine
