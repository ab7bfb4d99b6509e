#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine::sdl {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv{0.0f};
};

// Triangles as a mesh source gives them: vertices and indices, three per triangle.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // A unit cube centred on the origin, with flat normals; for tests and demos.
    static MeshData cube();
};

// A mesh uploaded once into GL buffers (vertex array with position 0, normal 1, uv 2).
// Needs a current GL context for its whole life.
class GpuMesh {
  public:
    explicit GpuMesh(const MeshData& data);
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    std::size_t triangleCount() const { return indexCount_ / 3; }
    // Every triangle's three normals are the same (boxes, planes): its light is the same all over.
    bool faceted() const { return faceted_; }
    // Binds and draws every triangle; the caller has set the program up.
    void draw() const;
    // Draws `count` copies, each reading its per-copy attributes from `instances` (see
    // InstanceLayout); the buffer is attached to this mesh's vertex array on first use.
    void drawInstanced(GLuint instances, GLsizei count) const;

  private:
    void release();
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
    bool faceted_ = false;
    mutable GLuint attached_ = 0;  // the instance buffer the vertex array reads, once attached
};

// Per-copy attributes of instanced draws: a model matrix (locations 3 to 6) and its normal
// matrix (7 to 9), packed one copy after another.
struct InstanceLayout {
    glm::mat4 model;
    glm::mat3 normal;
};

}  // namespace engine::sdl
