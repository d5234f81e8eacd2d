#include <gtest/gtest.h>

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

}  // namespace
