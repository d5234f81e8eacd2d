/*
 * Copies a MeshData into a vertex and an index buffer and records in one vertex array how shaders
 * read them alongside the shared instance buffer. The radius and box are measured during
 * construction, as no CPU copy is kept. Drawing only binds that vertex array, so the instance
 * buffer must hold its DrawList::Instance records by then. The instance buffer stays the caller's
 * and is not deleted here.
 */
#include "engine/render/GpuMesh.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/DrawList.h"

namespace engine {
namespace {

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data, GLuint instanceBuffer) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
    using V = MeshData::Vertex;
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it;
    // an empty mesh keeps zeros.
    if (!data.vertices.empty()) boundsMin_ = boundsMax_ = data.vertices.front().position;
    for (const V& v : data.vertices) {
        radius_ = std::max(radius_, glm::length(v.position));
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(V)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so it has to be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const std::size_t offsets[] = {offsetof(V, position), offsetof(V, normal), offsetof(V, uv), offsetof(V, outline)};
    const GLint sizes[] = {3, 3, 2, 3};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(V), Offset(offsets[i]));
    }
    using I = DrawList::Instance;
    // glVertexAttribPointer captures the buffer bound at the time of the call: from here on
    // locations read the instances, while 0 to 3 keep vertices_.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(I),
                              Offset(offsetof(I, model) + c * sizeof(glm::vec4)));
        glVertexAttribDivisor(4 + c, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(I), Offset(offsetof(I, color)));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(I), Offset(offsetof(I, uv)));
    glVertexAttribDivisor(9, 1);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::DrawInstanced(GLsizei instances) const {
    DrawInstanced(instances, 0, static_cast<std::size_t>(indexCount_));
}

void GpuMesh::DrawInstanced(GLsizei instances, std::size_t firstIndex, std::size_t indexCount) const {
    // The inner min stops the unsigned subtraction from wrapping. With 72 indices, a request for
    // 30 from 60 draws 12, and one from 80 draws none.
    const std::size_t count = std::min(indexCount, static_cast<std::size_t>(indexCount_) -
                                                       std::min(firstIndex, static_cast<std::size_t>(indexCount_)));
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(firstIndex * sizeof(GLuint)), instances);
}

}  // namespace engine
