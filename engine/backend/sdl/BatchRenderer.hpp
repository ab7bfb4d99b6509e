#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/DrawCounter.hpp"
#include "engine/backend/sdl/QuadBatch.hpp"
#include "engine/backend/sdl/ShaderProgram.hpp"
#include "engine/backend/sdl/Texture.hpp"

namespace engine::sdl {

// Draws a QuadBatch: one streamed vertex buffer, one draw call per texture run, alpha blending.
// Needs a current GL context for its whole life.
class BatchRenderer {
  public:
    // nullptr and the shader log when the program does not build.
    static std::unique_ptr<BatchRenderer> create(std::string& error);
    ~BatchRenderer();
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    // Pixels of a width x height screen, origin at the bottom left.
    static glm::mat4 pixelProjection(int width, int height);

    void draw(const QuadBatch& batch, const glm::mat4& projection, DrawCounter& counter);
    // The plain-colour texture that quads with texture 0 use.
    GLuint whiteTexture() const { return white_.id(); }

  private:
    BatchRenderer(ShaderProgram program, Texture white);

    ShaderProgram program_;
    Texture white_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::size_t capacity_ = 0;  // vertices the buffer holds
    std::vector<BatchVertex> vertices_;
    std::vector<BatchRange> ranges_;
};

}  // namespace engine::sdl
