#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/DrawCounter.hpp"
#include "engine/backend/sdl/ShaderProgram.hpp"

namespace engine::sdl {

// Unlit triangles in one colour from a streamed position buffer: the glass cut-out shapes drawn
// into the stencil, and the soft shadow discs (a radial fade over the unit disc in local xz).
// Needs a current GL context for its whole life.
class FlatPipeline {
  public:
    static std::unique_ptr<FlatPipeline> create(std::string& error);
    ~FlatPipeline();
    FlatPipeline(const FlatPipeline&) = delete;
    FlatPipeline& operator=(const FlatPipeline&) = delete;

    // Triangles of local positions, placed by `mvp`, in `color`.
    void draw(const std::vector<glm::vec3>& triangles, const glm::mat4& mvp, const glm::vec4& color,
              DrawCounter& counter);
    // The unit disc (radius 1 in local xz) darkest at the centre with `opacity`, fading out over the
    // outer `softness` share of the radius.
    void drawDisc(const glm::mat4& mvp, const glm::vec4& color, float opacity, float softness,
                  DrawCounter& counter);

  private:
    explicit FlatPipeline(ShaderProgram program);
    void stream(const std::vector<glm::vec3>& triangles);

    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::size_t capacity_ = 0;
    std::vector<glm::vec3> disc_;
};

}  // namespace engine::sdl
