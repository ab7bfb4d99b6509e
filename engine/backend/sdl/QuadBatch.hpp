#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine::sdl {

// How much of a quad shows, clipping its geometry (the texture is cut, not squashed).
struct QuadFill {
    enum class Method { None, Horizontal, Radial };
    enum class Origin { Left, Right, Bottom, Top };

    Method method = Method::None;
    float amount = 1.0f;           // 0..1
    Origin origin = Origin::Left;  // horizontal: Left or Right; radial: the direction the sweep starts at
    bool clockwise = true;         // radial only

    static QuadFill horizontal(float amount, bool fromRight = false) {
        return {Method::Horizontal, amount, fromRight ? Origin::Right : Origin::Left, true};
    }
    static QuadFill radial(float amount, Origin start = Origin::Top, bool clockwise = true) {
        return {Method::Radial, amount, start, clockwise};
    }
};

// One textured or coloured rectangle, in a y-up pixel space (the engine's screen: origin at the
// bottom left).
struct Quad {
    glm::vec2 position{0.0f};  // where the pivot sits
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};                 // 0..1 inside the rectangle, (0, 0) its bottom left
    float rotation = 0.0f;                 // degrees, counter-clockwise around the pivot
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u, v at the bottom left; u, v at the top right
    // Bottom left, bottom right, top right, top left; multiplied with the texture.
    std::array<glm::vec4, 4> colors{glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    std::uint32_t texture = 0;  // a GL texture name; 0 draws plain colour
    int layer = 0;              // lower layers draw first
    QuadFill fill;

    Quad& color(const glm::vec4& c) {
        colors = {c, c, c, c};
        return *this;
    }
};

struct BatchVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// One draw call's worth of triangles.
struct BatchRange {
    std::uint32_t texture;
    std::uint32_t first;  // first vertex
    std::uint32_t count;  // vertices, three per triangle
};

// Collects quads for a frame and turns them into triangles grouped by texture, one range (one draw
// call) per run of the same texture. Quads sort by layer, then by texture, keeping the order they
// were added in otherwise: inside one layer, quads with different textures may swap, so anything
// that must overlap in a given order goes on its own layer.
class QuadBatch {
  public:
    // Room for a busy screen from the start, so that a frame with more quads than any before it
    // does not regrow the buffers during play.
    static constexpr std::size_t kReservedQuads = 2048;
    QuadBatch() { quads_.reserve(kReservedQuads); }

    void clear() { quads_.clear(); }
    void add(const Quad& quad) { quads_.push_back(quad); }
    std::size_t size() const { return quads_.size(); }
    bool empty() const { return quads_.empty(); }

    // Replaces the contents of both vectors.
    void build(std::vector<BatchVertex>& vertices, std::vector<BatchRange>& ranges) const;

    // The part of the unit square (s, t in 0..1, t up) that a fill keeps, as a triangle list.
    static void fillTriangles(const QuadFill& fill, std::vector<glm::vec2>& out);

  private:
    std::vector<Quad> quads_;
    mutable std::vector<std::uint32_t> order_;
    mutable std::vector<glm::vec2> shape_;
};

}  // namespace engine::sdl
