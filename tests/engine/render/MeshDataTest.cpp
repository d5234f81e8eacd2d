#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A view cone draws only the half disc's triangles within its angle: every direction the angle takes in must
// lie in one of them, and a narrow cone leaves most of the disc out.
TEST(MeshDataTest, HalfDiscWithinAnAngleHoldsEveryDirectionInsideIt) {
    const engine::MeshData disc = engine::MeshData::HalfDisc();
    const float pi = 3.14159265f;
    for (const float half : {0.0f, 0.3f, 35.0f * pi / 180.0f, 0.5f * pi, std::nanf("")}) {
        const engine::MeshData::IndexRange range = engine::MeshData::HalfDiscWithin(half);
        ASSERT_EQ(range.first % 3, 0u);
        ASSERT_LE(range.first + range.count, disc.indices.size());
        const float reach = std::isnan(half) ? 0.5f * pi : half;
        for (float a = -reach; a <= reach; a += reach / 16.0f + 1e-3f) {
            const glm::vec2 p(0.4f * std::sin(a), 0.4f * std::cos(a));  // x, z
            bool inside = false;
            for (std::size_t i = range.first; i < range.first + range.count; i += 3) {
                const glm::vec3 u = disc.vertices[disc.indices[i]].position;
                const glm::vec3 v = disc.vertices[disc.indices[i + 1]].position;
                const glm::vec3 w = disc.vertices[disc.indices[i + 2]].position;
                auto side = [&](const glm::vec3& e0, const glm::vec3& e1) {
                    return (e1.x - e0.x) * (p.y - e0.z) - (e1.z - e0.z) * (p.x - e0.x);
                };
                const float s0 = side(u, v), s1 = side(v, w), s2 = side(w, u);
                inside = inside || ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0));
            }
            EXPECT_TRUE(inside) << "half angle " << half << ", direction " << a;
        }
    }
    EXPECT_LT(engine::MeshData::HalfDiscWithin(35.0f * pi / 180.0f).count, disc.indices.size() / 2 + 3);
    EXPECT_EQ(engine::MeshData::HalfDiscWithin(0.5f * pi).count, disc.indices.size());
}

}  // namespace
