/*
 * Uploads the triangles of a quad batch and draws them with one small shader that multiplies a
 * texture by the vertex colour. create builds the program and a white pixel texture, and the
 * constructor records the vertex layout once in a vertex array. Each draw call lets the batch fill
 * vertices_ and ranges_, sends the vertices to the buffer and issues a draw for each range. The
 * two vectors are members so that their memory can be reused from one call to the next.
 */
#include "engine/backend/sdl/BatchRenderer.hpp"

#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::sdl {

namespace {

// The locations 0, 1 and 2 must match the attribute setup in the constructor.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

std::unique_ptr<BatchRenderer> BatchRenderer::create(std::string& error) {
    std::optional<ShaderProgram> program = ShaderProgram::build(kVertex, kFragment, error);
    if (!program) return nullptr;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // White leaves the vertex colour unchanged when multiplied in the fragment shader, so plain
    // quads need no shader of their own.
    Texture tex = Texture::fromPixels(1, 1, white, {.smooth = false, .repeat = true});
    return std::unique_ptr<BatchRenderer>(new BatchRenderer(std::move(*program), std::move(tex)));
}

BatchRenderer::BatchRenderer(ShaderProgram program, Texture white)
    : program_(std::move(program)), white_(std::move(white)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer stores the buffer bound at that moment in the vertex array, so vbo_
    // must be bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
}

BatchRenderer::~BatchRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

glm::mat4 BatchRenderer::pixelProjection(int width, int height) {
    return glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
}

void BatchRenderer::draw(const QuadBatch& batch, const glm::mat4& projection, DrawCounter& counter) {
    batch.build(vertices_, ranges_);
    if (vertices_.empty()) return;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex));
    // Growing to twice the need leaves room for later batches: 600 vertices in a new renderer make
    // a capacity of 1200, which then serves any batch up to that size. It never shrinks.
    if (vertices_.size() > capacity_) capacity_ = vertices_.size() * 2;
    // Fresh storage every frame (orphaning), so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(BatchVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: source
    // alpha 0.5 over 1 gives 0.5 + 0.5 * 1 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uProjection", projection);
    program_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    // Ranges are drawn in the order the batch gave them, which matters because with depth testing
    // off later quads cover earlier ones.
    for (const BatchRange& r : ranges_) {
        glBindTexture(GL_TEXTURE_2D, r.texture != 0 ? r.texture : white_.id());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        counter.countDraw(r.count / 3);
    }
    glBindVertexArray(0);
    // Only blending is switched off again. Depth testing and face culling stay disabled, so code
    // that needs them must enable them itself.
    glDisable(GL_BLEND);
}

}  // namespace engine::sdl
