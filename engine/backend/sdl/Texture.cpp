/*
 * Creates, replaces and frees GL textures from pixel rows, and computes two particle pictures on
 * the CPU. The ways of making a texture meet in one upload routine, and the object then owns the
 * GL name until it is moved from or destroyed. The stored format tells update() what kind of
 * pixels to send. Coverage is held differently under WebGL, but callers pass one byte a pixel on
 * both platforms.
 */
#include "engine/backend/sdl/Texture.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include <utility>

namespace engine::sdl {

GLuint Texture::make(int width, int height, GLint internalFormat, GLenum format, const std::uint8_t* pixels,
                     Options options) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // GL expects rows padded to 4 bytes by default; a coverage row 5 pixels wide would be read as
    // 8 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    const GLint filter = options.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // The default minifying filter needs mipmaps. Only level 0 is uploaded, so leaving it would
    // make the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

Texture Texture::fromPixels(int width, int height, const std::uint8_t* rgba, Options options) {
    return Texture(make(width, height, GL_RGBA8, GL_RGBA, rgba, options), width, height);
}

#ifdef __EMSCRIPTEN__
namespace {

// WebGL 2 has no texture swizzle (an R8 page would sample red on black): there a coverage page goes
// up as luminance-alpha pairs of white and the coverage, half an RGBA page's memory.
const std::uint8_t* whiteWithAlpha(int width, int height, const std::uint8_t* coverage) {
    // Shared by all calls and kept between them; the pointer returned holds only until the next
    // call, so it is uploaded at once.
    static std::vector<std::uint8_t> pairs;
    pairs.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2);
    for (std::size_t i = 0; i < pairs.size() / 2; ++i) {
        pairs[2 * i] = 255;
        pairs[2 * i + 1] = coverage ? coverage[i] : 0;
    }
    return pairs.data();
}

}  // namespace

Texture Texture::fromCoverage(int width, int height, const std::uint8_t* coverage, Options options) {
    const GLuint id = make(width, height, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA,
                           whiteWithAlpha(width, height, coverage), options);
    // The format is kept so that update() knows to expand its coverage bytes again.
    return Texture(id, width, height, GL_LUMINANCE_ALPHA);
}
#else
Texture Texture::fromCoverage(int width, int height, const std::uint8_t* coverage, Options options) {
    const GLuint id = make(width, height, GL_R8, GL_RED, coverage, options);
    // The shaders see white with the coverage as alpha, exactly as from an RGBA page.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    // The single channel is stored as red, so alpha has to be taken from there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    return Texture(id, width, height, GL_RED);
}
#endif

Texture Texture::fromImage(const Image& image, Options options) {
    // Flipping works in place and the caller's image is const, so a copy is turned.
    Image flipped = image;
    flipped.flipVertically();
    return fromPixels(image.width(), image.height(), flipped.pixels().data(), options);
}

std::optional<Texture> Texture::loadPng(const std::filesystem::path& path, std::string& error) {
    std::optional<Image> image = Image::loadPng(path, error);
    if (!image) return std::nullopt;
    return fromImage(*image);
}

Texture::Texture(Texture&& other) noexcept
    : texture_(std::exchange(other.texture_, 0)),
      width_(other.width_),
      height_(other.height_),
      format_(other.format_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Without this check, moving an object onto itself would delete its own texture.
    if (this != &other) {
        if (texture_) glDeleteTextures(1, &texture_);
        texture_ = std::exchange(other.texture_, 0);
        width_ = other.width_;
        height_ = other.height_;
        format_ = other.format_;
    }
    return *this;
}

Texture::~Texture() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void Texture::update(const std::uint8_t* pixels) {
#ifdef __EMSCRIPTEN__
    if (format_ == GL_LUMINANCE_ALPHA) pixels = whiteWithAlpha(width_, height_, pixels);
#endif
    // Leaves this texture bound to the active unit; callers that rely on another binding must bind
    // again.
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, format_, GL_UNSIGNED_BYTE, pixels);
}

Texture Texture::softDisc(int size) {
    // Starts as opaque white, so only the alpha byte is written below.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The pixel's centre, scaled so that the rim is at distance 1: for size 64, x = 0
            // gives (0.5 - 32) / 32, about -0.98.
            const glm::vec2 d((static_cast<float>(x) + 0.5f - half) / half,
                              (static_cast<float>(y) + 0.5f - half) / half);
            // The corners lie further out than 1 and would go negative without the clamp.
            const float a = glm::clamp(1.0f - glm::length(d), 0.0f, 1.0f);
            // The square root keeps the disc fuller towards its rim: at distance 0.75, `a` is 0.25
            // and the alpha byte 127 rather than 63.
            rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                  static_cast<std::size_t>(x)) *
                     4 +
                 3] = static_cast<std::uint8_t>(255.0f * std::sqrt(a));
        }
    return fromPixels(size, size, rgba.data(), {.smooth = true, .repeat = false});
}

Texture Texture::coin(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    const float half = static_cast<float>(size) * 0.5f;
    // One pixel's width in units where the half size is 1: 1/32 for size 64.
    const float pixel = 1.0f / half;
    const glm::vec2 light = glm::normalize(glm::vec2(-0.6f, 0.8f));  // rows run upwards
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 d((static_cast<float>(x) + 0.5f - half) / half,
                              (static_cast<float>(y) + 0.5f - half) / half);
            const float r = glm::length(d);
            // With an odd size the middle pixel has distance 0, and dividing by it would give no
            // valid direction.
            const glm::vec2 n = r > 1e-4f ? d / r : glm::vec2(0.0f);
            // Runs from 1 on the side towards the light to -1 on the far side.
            const float facing = glm::dot(n, light);
            float shade;
            if (r > 0.8f) {
                // Goes from 1.0 on the lit side down to 0.56 opposite it.
                shade = 0.78f + 0.22f * facing;  // the rim's bevel, outward
            } else if (r > 0.72f) {
                // The sign is reversed, so the groove is darkest, 0.45, where the rim beside it is
                // brightest.
                shade = 0.6f - 0.15f * facing;  // the groove inside the rim, facing inward
            } else if (r > 0.42f) {
                shade = 0.9f + 0.06f * (d.y - d.x) * 0.5f;
            } else if (r > 0.36f) {
                shade = 0.72f - 0.18f * facing;  // the raised centre's edge
            } else {
                shade = 0.97f;
            }
            // A round highlight that falls off quickly: at its centre it adds 0.35 to the shade,
            // at distance 0.2 about 0.1.
            const float glint =
                std::exp(-glm::dot(d - glm::vec2(-0.3f, 0.35f), d - glm::vec2(-0.3f, 0.35f)) * 30.0f);
            shade = glm::clamp(shade + 0.35f * glint, 0.0f, 1.0f);
            // Alpha falls from 1 to 0 across one pixel centred on radius 0.96, where it is one
            // half; that smooths the edge without blurring it.
            const float a = glm::clamp((0.96f - r) / pixel + 0.5f, 0.0f, 1.0f);
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                4;
            const auto v = static_cast<std::uint8_t>(255.0f * shade);
            rgba[at] = v;
            rgba[at + 1] = v;
            // Squaring lowers blue more the darker the shade: 0.5 gives 127 for red and green but
            // 63 for blue.
            rgba[at + 2] = static_cast<std::uint8_t>(255.0f * shade * shade);  // a warmer shadow
            rgba[at + 3] = static_cast<std::uint8_t>(255.0f * a);
        }
    return fromPixels(size, size, rgba.data(), {.smooth = true, .repeat = false});
}

}  // namespace engine::sdl
