#pragma once

#include <cstddef>

#include "engine/render/GlApi.h"
#include "engine/render/MeshData.h"

namespace engine {

// A mesh on the GPU ready for instanced drawing: its vertex array reads per-vertex data from its own buffers
// and per-instance data (model matrix at locations 4-7, colour at 8, texture transform at 9) from the shared
// instance buffer.
class GpuMesh {
  public:
    GpuMesh(const MeshData& data, GLuint instanceBuffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void DrawInstanced(GLsizei instances) const;
    // Only the triangles of `indexCount` indices from `firstIndex`.
    void DrawInstanced(GLsizei instances, std::size_t firstIndex, std::size_t indexCount) const;
    bool empty() const { return indexCount_ == 0; }
    // The distance of the farthest vertex from the mesh's origin.
    float radius() const { return radius_; }
    // The corners of the box around the vertices, in the mesh's own space.
    const glm::vec3& boundsMin() const { return boundsMin_; }
    const glm::vec3& boundsMax() const { return boundsMax_; }

  private:
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
    float radius_ = 0.0f;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
};

}  // namespace engine
