/*
 * Checks how triangles are gathered for a bake: from boxes, cylinders and indexed meshes under a
 * transform, and how those over an area are then picked out. The shape tests count triangles by
 * the vertical part of their normal, while the mesh and selection tests use a few triangles with
 * known corners.
 */
#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/nav/NavGeometry.h"

namespace engine {
namespace {

// The tolerance is needed because rotated corners give normals that are only nearly 1, -1 or 0.
int CountFacing(const NavGeometry& geometry, float normalY) {
    int count = 0;
    for (std::size_t i = 0; i < geometry.triangleCount(); ++i) {
        count += std::abs(geometry.triangle(i).normalY - normalY) < 1e-5f ? 1 : 0;
    }
    return count;
}

struct BoxCase {
    const char* name;
    glm::mat4 transform;
};
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class NavGeometryBoxTest : public ::testing::TestWithParam<BoxCase> {};

// Six faces of two triangles each: 2 face up, 2 face down and 8 stand upright. None of the
// transforms tilts the box, so the counts hold for each of them.
TEST_P(NavGeometryBoxTest, BoxFacesTurnOutwardWhateverTheTransform) {
    NavGeometry geometry;
    geometry.AddBox(GetParam().transform, {1.0f, 0.5f, 2.0f});
    ASSERT_EQ(geometry.triangleCount(), 12u);
    EXPECT_EQ(CountFacing(geometry, 1.0f), 2);
    EXPECT_EQ(CountFacing(geometry, -1.0f), 2);
    EXPECT_EQ(CountFacing(geometry, 0.0f), 8);
}

// With 24 segments each cap has 24 triangles and the side has two per segment, 48, which makes 96.
TEST_P(NavGeometryBoxTest, CylinderFacesTurnOutwardWhateverTheTransform) {
    NavGeometry geometry;
    geometry.AddCylinder(GetParam().transform, 2.0f, 0.5f, 24);
    ASSERT_EQ(geometry.triangleCount(), 96u);
    EXPECT_EQ(CountFacing(geometry, 1.0f), 24);
    EXPECT_EQ(CountFacing(geometry, -1.0f), 24);
    EXPECT_EQ(CountFacing(geometry, 0.0f), 48);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, NavGeometryBoxTest,
    ::testing::Values(BoxCase{"Identity", glm::mat4(1.0f)},
                      BoxCase{"Moved", glm::translate(glm::mat4(1.0f), {3.0f, 1.0f, -2.0f})},
                      BoxCase{"Yawed", glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), {0.0f, 1.0f, 0.0f})},
                      BoxCase{"Mirrored", glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f})},
                      BoxCase{"Flipped", glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), {1.0f, 0.0f, 0.0f})}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(NavGeometryTest, MeshIsTransformedAndBadIndicesAreNamed) {
    // In this order the corners give a normal pointing straight up: the edge along z crossed with
    // the edge along x is +y.
    const std::array<glm::vec3, 3> vertices{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}};
    NavGeometry geometry;
    const std::array<std::uint32_t, 3> good{0, 1, 2};
    geometry.AddMesh(vertices, good, glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f}));
    ASSERT_EQ(geometry.triangleCount(), 1u);
    EXPECT_EQ(geometry.triangle(0).b, glm::vec3(0, 2, 1));
    EXPECT_FLOAT_EQ(geometry.triangle(0).normalY, 1.0f);
    EXPECT_EQ(geometry.bounds().max, glm::vec3(1, 2, 1));

    // Three vertices allow the indices 0 to 2. The message has to give both the position and the
    // value, "index 2 is 3".
    const std::array<std::uint32_t, 3> pastTheEnd{0, 1, 3};
    try {
        geometry.AddMesh(vertices, pastTheEnd, glm::mat4(1.0f));
        FAIL() << "an index past the vertices was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("index 2 is 3"), std::string::npos) << error.what();
    }
    // Two indices do not make up a whole triangle.
    const std::array<std::uint32_t, 2> unfinished{0, 1};
    EXPECT_THROW(geometry.AddMesh(vertices, unfinished, glm::mat4(1.0f)), std::invalid_argument);
    // Neither refused call may leave a triangle behind.
    EXPECT_EQ(geometry.triangleCount(), 1u);
}

TEST(NavGeometryTest, SelectionTakesTrianglesOverlappingInXZWhateverTheirHeight) {
    NavGeometry geometry;
    geometry.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    geometry.AddTriangle({5, 50, 5}, {5, 50, 6}, {6, 50, 5});
    geometry.AddTriangle({-3, -9, -3}, {-3, -9, 0.5f}, {-2, -9, -3});
    // Filled beforehand to show that the selection replaces what the list held.
    std::vector<std::uint32_t> selected{99};
    // The second triangle overlaps in x but lies at z = 5 to 6, so it is left out. The third is
    // taken for its bounding rectangle, x from -3 to -2 and z from -3 to 0.5: its slanted edge
    // passes x = -2.71 at z = -0.5, so the triangle itself does not reach the area.
    geometry.SelectXZ({{-2.5f, 0.0f, -0.5f}, {5.5f, 0.1f, 0.2f}}, selected);
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{0, 2}));
}

}  // namespace
}  // namespace engine
