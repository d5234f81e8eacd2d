#pragma once

#include <string_view>

namespace engine {

// The renderer's shader sources, GLSL ES 3.0 subset, without the version line (see ShaderProgram).
struct ShaderSources {
    // Instanced meshes: per vertex position, normal, uv, outline direction; per instance model matrix, colour and
    // texture transform (offset, scale).
    static std::string_view MeshVertex();
    // Lit (key light with soft shadow, hemispheric ambient, rim) or unlit by uUnlit; texture tinted by colour.
    static std::string_view MeshFragment();
    // The same with a quarter of the shadow taps, for rasterisers that pay for every one.
    static std::string_view MeshFragmentFastShadows();
    // Either of those for meshes without a texture: no texture sample.
    static std::string_view MeshFragmentUntextured(bool fastShadows);
    // Depth only, for the shadow map and depth cameras.
    static std::string_view DepthVertex();
    static std::string_view DepthFragment();
    // Inverted hull: positions pushed out along the outline direction by the instance's width (uv.x) times
    // uPush (0 draws the mesh's own shape).
    static std::string_view OutlineVertex();
    static std::string_view FlatFragment();
    // The view cone: visible where the view camera sees the surface, within its angle. Its vertex shader is
    // the mesh one that also passes on the mesh-space position.
    static std::string_view ViewConeVertex();
    static std::string_view ViewConeFragment();
    // Camera-facing particle quads: per instance centre and size, colour.
    static std::string_view ParticleVertex();
    // Textured, coloured triangles: trails and decals (world space) and the interface (screen pixels).
    static std::string_view ColoredVertex();
    static std::string_view TexturedFragment();
    // A vertical sky gradient behind everything.
    static std::string_view SkyVertex();
    static std::string_view SkyFragment();
};

}  // namespace engine
