#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Outline.h"

namespace engine {

class Camera;
class Material;

// Everything one frame draws, gathered from the scene on the CPU and grouped so that each group is one
// instanced draw call.
struct DrawList {
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 uv;  // texture offset (xy) and scale (zw); for outlines x is the width
    };
    // Copies of one mesh sharing one texture and shading.
    struct Batch {
        std::string mesh;
        std::string texture;
        bool unlit = false;
        bool transparent = false;
        bool castShadows = true;
        std::vector<Instance> instances;
    };
    // One mesh in a material with its own shader (the view cone), drawn alone.
    struct Special {
        std::string mesh;
        glm::mat4 model;
        const Material* material;
    };
    struct Particle {
        glm::vec4 centreSize;
        glm::vec4 color;
    };
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    std::vector<Batch> batches;  // opaque first, then transparent, each in name order
    static constexpr std::size_t kOutlineModes = 3;
    // Inverted hulls, one list per Outline::Mode (indexed by its value).
    std::array<std::vector<Batch>, kOutlineModes> outlines;
    std::vector<Special> specials;
    std::vector<Particle> particles;
    std::vector<Vertex> trails;         // triangles
    std::vector<Vertex> decals;         // triangles, textured from the interface atlas
    std::vector<Camera*> depthCameras;  // cameras asked to render into their texture this frame

    // Camera and light of the frame.
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    glm::vec4 background{0.5f, 0.7f, 0.9f, 1.0f};
    glm::vec3 lightDirection{0, -1, 0};
    glm::vec3 lightColor{1.0f};
    glm::vec3 skyColor{0.6f};
    glm::vec3 groundColor{0.4f};
    float shadowStrength = 0.6f;
    bool shadows = true;
    glm::mat4 lightViewProj{1.0f};
    bool hasCamera = false;

    void Clear();
    std::size_t InstanceCount() const;
};

}  // namespace engine
