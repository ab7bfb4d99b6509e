#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/backend/sdl/Image.hpp"

namespace engine::sdl {

// An RGBA8 GL texture, or a coverage one (one byte a pixel, sampled as white with that alpha).
// Needs a current GL context for its whole life.
class Texture {
  public:
    struct Options {
        bool smooth = true;  // linear filtering (nearest otherwise)
        bool repeat = false;
    };

    // Uploaded so that v = 0 is the image's bottom row, as quads and meshes expect.
    static Texture fromImage(const Image& image, Options options);
    static Texture fromImage(const Image& image) { return fromImage(image, Options{}); }
    // Raw RGBA rows as given (row 0 at v = 0).
    static Texture fromPixels(int width, int height, const std::uint8_t* rgba, Options options);
    // One coverage byte a pixel, rows as given: samples as (1, 1, 1, coverage), as an RGBA texture
    // of white with that alpha would, in a quarter of the memory (glyph pages).
    static Texture fromCoverage(int width, int height, const std::uint8_t* coverage, Options options);
    // A white disc fading to clear at its rim, `size` pixels across: the look of particles.
    static Texture softDisc(int size);
    // A coin seen face on, `size` pixels across, in greys for the particle's colour to tint: a
    // bevelled rim lit from the upper left, a groove, a raised centre and a glint; crisp at its edge.
    static Texture coin(int size);
    // nullopt and a reason naming the file when it is missing or damaged.
    static std::optional<Texture> loadPng(const std::filesystem::path& path, std::string& error);

    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    GLuint id() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Replaces all pixels (same size and kind: RGBA, or coverage bytes), rows as given.
    void update(const std::uint8_t* pixels);

  private:
    Texture(GLuint texture, int width, int height, GLenum format = GL_RGBA)
        : texture_(texture), width_(width), height_(height), format_(format) {}
    static GLuint make(int width, int height, GLint internalFormat, GLenum format, const std::uint8_t* pixels,
                       Options options);
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
    GLenum format_ = GL_RGBA;
};

}  // namespace engine::sdl
