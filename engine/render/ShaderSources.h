#pragma once

#include <string>
#include <string_view>

namespace engine {

// The renderer's shader sources, GLSL ES 3.0 subset, without the version line (see ShaderProgram).
struct ShaderSources {
    // Instanced meshes: per vertex position, normal, uv, outline direction; per instance model matrix, colour and
    // texture transform (offset, scale). Lights per vertex what depends only on the normal.
    // Which mesh fragment shader: each combination is a program of its own, since a software rasteriser runs
    // both sides of a branch on every pixel.
    struct MeshVariant {
        enum class Surface {
            Plain,     // the colour alone
            Textured,  // the texture tinted by the colour
            Checker,   // the checker texture's pattern computed per pixel, tinted by the colour
            Grid,      // the grid texture's pattern computed per pixel, tinted by the colour
        };
        Surface surface = Surface::Textured;
        bool lit = true;           // key light with shadow, hemispheric ambient and rim, or the colour as it is
        bool fastShadows = false;  // one filtered shadow tap instead of four, for rasterisers that pay for each
        bool shadowed = true;      // lit reads the shadow map; without, lit as where no shadow falls
    };
    static std::string MeshVertex(const MeshVariant& variant);
    static std::string MeshFragment(const MeshVariant& variant);
    // Depth only, for the shadow map and depth cameras.
    static std::string_view DepthVertex();
    static std::string_view DepthFragment();
    // Inverted hull: positions pushed out along the outline direction by the instance's width (uv.x) times
    // uPush (0 draws the mesh's own shape).
    static std::string_view OutlineVertex();
    static std::string_view FlatFragment();
    // The view cone: visible where the view camera sees the surface, within its angle (uHalfAngleTan, the
    // tangent of half of it). Its vertex shader passes on the view camera's clip and the mesh-space positions.
    static std::string_view ViewConeVertex();
    static std::string_view ViewConeFragment();
    // Camera-facing particle quads: per instance centre and size, colour.
    static std::string_view ParticleVertex();
    // Textured, coloured triangles: trails and decals (world space) and the interface (screen pixels).
    static std::string_view ColoredVertex();
    static std::string_view TexturedFragment();
    // A vertical sky gradient behind everything, at this depth (-1 to 1) on the screen.
    static constexpr float kSkyDepth = 0.9999f;
    static std::string SkyVertex();
    static std::string_view SkyFragment();
};

}  // namespace engine
