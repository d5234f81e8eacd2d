#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/core/CylinderSides.h"

namespace engine {

// A triangle mesh on the CPU: per-vertex position, normal, texture coordinate and an outline direction (the
// normal averaged over every vertex at the same place, so an outline pushed out along it has no cracks at hard
// edges). The procedural shapes are unit sized and centred on the origin unless said otherwise.
struct MeshData {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
        glm::vec3 outline;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // 1 x 1 x 1, each face with its own 0..1 texture coordinates.
    static MeshData Box();
    static MeshData Sphere(int rings = 16, int segments = 24);
    // Radius 0.5, height 2 (y -1..1) with round ends.
    static MeshData Capsule(int rings = 8, int segments = 24);
    // Radius 0.5, y -1..1 with caps.
    static MeshData Cylinder(int segments = kCylinderSides);
    // Radius 1, y 0..1, open ends: the stickman's limbs, stretched from joint to joint.
    static MeshData Limb(int segments = 10);
    // 10 x 10 in the x-z plane facing up.
    static MeshData Plane();
    // 1 x 1 in the x-y plane facing -z (towards a camera looking down +z).
    static MeshData Quad();
    // A flat disc of radius 1 in the x-z plane facing up, for view cones and markers.
    static MeshData Disc(int segments = 48);
    // The forward half (z >= 0) of a flat disc of radius 0.5 in the x-z plane facing up: a cone of sight, whose
    // object is scaled to twice its reach, covers no more than that (it opens 180 degrees at most).
    static MeshData HalfDisc(int segments = kHalfDiscSegments);
    static constexpr int kHalfDiscSegments = 24;
    // The run of the half disc's indices whose triangles reach within `halfAngle` (radians, 0 to pi / 2) of +z,
    // and one triangle more on each side: a pixel on a bounding edge is drawn whichever triangle it falls to.
    struct IndexRange {
        std::size_t first, count;
    };
    static IndexRange HalfDiscWithin(float halfAngle);
    // A cone of radius 0.5 on y = 0 with its tip at y = 1.
    static MeshData Cone(int segments = 24);
    // A flat arrow on the floor pointing along +z, 0.6 wide, 1 long.
    static MeshData Arrow();

    // The stickman's parts: tubes for the limbs, balls for the head and for joints and eyes, tessellated for
    // the few pixels each covers at play distance (a software rasteriser spends most of a frame on vertices).
    // The outline hulls of balls use the next coarser ball: a flat rim hides facets. The joint balls are knobs
    // too, hull and all: they show only as a sliver between two limbs' ends.
    static constexpr const char* kLimbMesh = "limb";
    static constexpr const char* kHeadMesh = "head";
    static constexpr const char* kJointMesh = "joint";
    static constexpr const char* kKnobMesh = "knob";
    static constexpr const char* kHalfDiscMesh = "halfDisc";

    // The named shape ("box", "sphere", ... and the stickman's parts); empty when the name is unknown.
    static MeshData Named(std::string_view name);
    // The named shape a shape casts its shadow with: a round shape's shadow is soft-edged and a few shadow-map
    // texels across, so the next coarser ball does (the sphere's and the head's); any other shape itself.
    static std::string_view ShadowShapeOf(std::string_view name);
    // Whether a named shape is convex (every one but the arrow), so that it cannot shadow its own lit faces.
    static bool IsConvex(std::string_view name);
    // How a named shape fills its bounding box: wholly (the box), by the box's top face alone (the plane), or
    // not (every other shape).
    enum class BoxFill { None, Solid, TopFace };
    static BoxFill BoxFillOf(std::string_view name);

    void ComputeOutlineDirections();

  private:
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& n);
    void AddRevolved(const std::vector<glm::vec2>& profile, int segments);
};

}  // namespace engine
