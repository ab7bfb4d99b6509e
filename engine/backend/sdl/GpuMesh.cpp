/*
 * Uploads indexed triangles into GL buffers and draws them singly or as instanced copies. The
 * constructor records the vertex layout in a vertex array, so a draw only has to bind that array.
 * The first instanced draw adds the per-copy attributes to the same array and remembers which
 * buffer they read. The GL names have one owner: moving a mesh zeroes the source, and release()
 * skips zero names.
 */
#include "engine/backend/sdl/GpuMesh.hpp"

#include <array>
#include <cstddef>
#include <utility>

namespace engine::sdl {

MeshData MeshData::cube() {
    MeshData m;
    const std::array<glm::vec3, 6> normals{glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                           glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    for (const glm::vec3& n : normals) {
        // Two axes across the face, chosen so the corners wind counter-clockwise seen from outside.
        const glm::vec3 u = glm::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // Since v is n cross u, u cross v gives n back, which makes the corner order
        // counter-clockwise from outside. For n = (1, 0, 0), u is +y and v is +z, and the first
        // corner lands at (0.5, -0.5, -0.5) with uv (0, 0).
        const glm::vec3 v = glm::cross(n, u);
        // Each face gets its own four vertices because its normal differs from its neighbours',
        // giving 24 vertices and 36 indices in total.
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners)
            m.vertices.push_back({0.5f * (n + c.x * u + c.y * v), n, 0.5f * (c + 1.0f)});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            m.indices.push_back(base + i);
    }
    return m;
}

namespace {

// Normals are compared exactly, so tiny differences make a mesh count as smooth. An index out of
// range also gives false, before any vertex is read through it. A mesh without triangles gives
// true.
bool isFaceted(const MeshData& data) {
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k)
            if (data.indices[i + k] >= data.vertices.size()) return false;
        const glm::vec3& n = data.vertices[data.indices[i]].normal;
        if (data.vertices[data.indices[i + 1]].normal != n || data.vertices[data.indices[i + 2]].normal != n)
            return false;
    }
    return true;
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data)
    : indexCount_(static_cast<GLsizei>(data.indices.size())), faceted_(isFaceted(data)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the vertex array's state, so it must be made while the
    // array is bound and must not be undone before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
}

// The attached instance buffer moves along because it describes the state of the vertex array
// being taken over.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vbo_(std::exchange(other.vbo_, 0)),
      ibo_(std::exchange(other.ibo_, 0)),
      indexCount_(std::exchange(other.indexCount_, 0)),
      faceted_(other.faceted_),
      attached_(std::exchange(other.attached_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    if (this != &other) {
        // The old GL objects must go before their names are overwritten, or they could no longer
        // be deleted. The self-assignment check keeps this from destroying the mesh's own buffers.
        release();
        vao_ = std::exchange(other.vao_, 0);
        vbo_ = std::exchange(other.vbo_, 0);
        ibo_ = std::exchange(other.ibo_, 0);
        indexCount_ = std::exchange(other.indexCount_, 0);
        faceted_ = other.faceted_;
        attached_ = std::exchange(other.attached_, 0);
    }
    return *this;
}

GpuMesh::~GpuMesh() {
    release();
}

// A moved-from mesh has only zero names, so destroying it makes no GL call. The instance buffer
// belongs to the caller and is only forgotten here.
void GpuMesh::release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = attached_ = 0;
}

void GpuMesh::draw() const {
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GpuMesh::drawInstanced(GLuint instances, GLsizei count) const {
    glBindVertexArray(vao_);
    // Attribute pointers persist in the vertex array, so they are set again only when a different
    // buffer name comes in.
    if (attached_ != instances) {
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        const auto stride = static_cast<GLsizei>(sizeof(InstanceLayout));
        // An attribute holds at most four floats, so the matrix is passed as four columns, 16
        // bytes apart, at locations 3 to 6. A divisor of 1 advances them once per copy and not
        // once per vertex.
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribPointer(
                3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(offsetof(InstanceLayout, model) + i * sizeof(glm::vec4)));
            glVertexAttribDivisor(3 + i, 1);
        }
        // The normal matrix follows the 64-byte model matrix as three columns of 12 bytes, at
        // offsets 64, 76 and 88.
        for (GLuint i = 0; i < 3; ++i) {
            glEnableVertexAttribArray(7 + i);
            glVertexAttribPointer(
                7 + i, 3, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(offsetof(InstanceLayout, normal) + i * sizeof(glm::vec3)));
            glVertexAttribDivisor(7 + i, 1);
        }
        attached_ = instances;
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace engine::sdl
