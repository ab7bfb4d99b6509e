/*
 * Draws single-colour triangles and soft discs with one shader program and one vertex buffer that
 * is refilled for each draw. Both draw paths set all three uniforms, stream their positions, issue
 * the call and report it to the DrawCounter. The uDisc uniform selects between plain colour and
 * radial fade.
 */
#include "engine/backend/sdl/FlatPipeline.hpp"

namespace engine::sdl {

namespace {

// GLSL requires the version directive to come first, so the raw string starts with it and not with
// a line break.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
out vec2 vDisc;
void main() {
    vDisc = aPosition.xz;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// With softness 0.5 the fade is 1 up to radius 0.5, 0.5 at radius 0.75 and 0 from radius 1
// outwards, which blanks the square's corners. The 0.001 floor keeps the two smoothstep edges
// apart, since equal edges give an undefined result.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vDisc;
uniform vec4 uColor;
uniform vec2 uDisc;  // opacity, softness; softness below 0: no disc, plain colour
out vec4 fragColor;
void main() {
    if (uDisc.y < 0.0) {
        fragColor = uColor;
        return;
    }
    float r = length(vDisc);
    float fade = 1.0 - smoothstep(1.0 - max(uDisc.y, 0.001), 1.0, r);
    fragColor = vec4(uColor.rgb, uColor.a * uDisc.x * fade);
}
)";

}  // namespace

std::unique_ptr<FlatPipeline> FlatPipeline::create(std::string& error) {
    std::optional<ShaderProgram> program = ShaderProgram::build(kVertex, kFragment, error);
    if (!program) return nullptr;
    return std::unique_ptr<FlatPipeline>(new FlatPipeline(std::move(*program)));
}

FlatPipeline::FlatPipeline(ShaderProgram program) : program_(std::move(program)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers this buffer by name, so stream() can reallocate its storage
    // without setting the attribute up again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(glm::vec3)), nullptr);
    glBindVertexArray(0);
    // One square covers the disc; the fragment shader rounds it.
    disc_ = {{-1, 0, -1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
}

FlatPipeline::~FlatPipeline() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void FlatPipeline::stream(const std::vector<glm::vec3>& triangles) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Capacity counts vertices and never shrinks: 100 vertices into an empty buffer reserve 200.
    if (triangles.size() > capacity_) capacity_ = triangles.size() * 2;
    // Fresh storage on every call lets the driver keep the old block for draws still in flight, so
    // the upload need not wait for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(glm::vec3)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(triangles.size() * sizeof(glm::vec3)),
                    triangles.data());
}

void FlatPipeline::draw(const std::vector<glm::vec3>& triangles, const glm::mat4& mvp, const glm::vec4& color,
                        DrawCounter& counter) {
    if (triangles.empty()) return;
    program_.use();
    program_.set("uMvp", mvp);
    program_.set("uColor", color);
    // Uniforms keep their values between draws, so the negative softness must be set again after a
    // disc.
    program_.set("uDisc", glm::vec2(1.0f, -1.0f));
    stream(triangles);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glBindVertexArray(0);
    counter.countDraw(triangles.size() / 3);
}

void FlatPipeline::drawDisc(const glm::mat4& mvp, const glm::vec4& color, float opacity, float softness,
                            DrawCounter& counter) {
    program_.use();
    program_.set("uMvp", mvp);
    program_.set("uColor", color);
    // Clamping at 0 keeps a negative softness from selecting the plain-colour branch.
    program_.set("uDisc", glm::vec2(opacity, glm::clamp(softness, 0.0f, 1.0f)));
    stream(disc_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(disc_.size()));
    glBindVertexArray(0);
    counter.countDraw(2);
}

}  // namespace engine::sdl
