#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/MeshData.h"

namespace {

// Every closed or tube-shaped procedural mesh has unit normals pointing out of the shape (lighting and the
// outline hull, which is pushed out along them, depend on it).
TEST(MeshDataTest, NamedShapesHaveOutwardUnitNormals) {
    struct Case {
        std::string name;
        glm::vec3 inside;  // a point inside the shape, or on its axis
    };
    const Case cases[] = {{"box", {0, 0, 0}},
                          {"sphere", {0, 0, 0}},
                          {"capsule", {0, 0, 0}},
                          {"cylinder", {0, 0, 0}},
                          {"cone", {0, 0.5f, 0}},
                          {engine::MeshData::kLimbMesh, {0, 0.5f, 0}},
                          {engine::MeshData::kHeadMesh, {0, 0, 0}},
                          {engine::MeshData::kJointMesh, {0, 0, 0}},
                          {engine::MeshData::kKnobMesh, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::MeshData m = engine::MeshData::Named(c.name);
        ASSERT_FALSE(m.indices.empty());
        int inward = 0;
        for (const engine::MeshData::Vertex& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            if (glm::dot(v.normal, v.position - c.inside) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

// The flat fans lie in the x-z plane with every triangle facing up, as their normals say (a triangle wound the
// other way is culled from a camera above), and cover exactly the part of the circle they promise.
TEST(MeshDataTest, FlatDiscsFaceUpAndCoverTheirPartOfTheCircle) {
    struct Case {
        std::string name;
        float radius;
        float minZ;  // the half disc keeps to the forward side
    };
    for (const Case& c : {Case{"disc", 1.0f, -1.0f}, Case{"halfDisc", 0.5f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        const engine::MeshData m = engine::MeshData::Named(c.name);
        ASSERT_FALSE(m.indices.empty());
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const glm::vec3 a = m.vertices[m.indices[i]].position;
            const glm::vec3 b = m.vertices[m.indices[i + 1]].position;
            const glm::vec3 d = m.vertices[m.indices[i + 2]].position;
            EXPECT_GT(glm::cross(b - a, d - a).y, 0.0f) << "triangle " << i / 3;
        }
        glm::vec3 low(1e9f), high(-1e9f);
        for (const engine::MeshData::Vertex& v : m.vertices) {
            EXPECT_LE(glm::length(v.position), c.radius + 1e-5f);
            EXPECT_EQ(v.position.y, 0.0f);
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        EXPECT_NEAR(low.x, -c.radius, 1e-5f);
        EXPECT_NEAR(high.x, c.radius, 1e-5f);
        EXPECT_NEAR(low.z, c.minZ, 1e-5f);
        EXPECT_NEAR(high.z, c.radius, 1e-5f);
    }
}

}  // namespace
