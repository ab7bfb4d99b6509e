#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/GlyphAtlas.hpp"
#include "engine/backend/sdl/QuadBatch.hpp"
#include "engine/backend/sdl/TextLayout.hpp"
#include "engine/backend/sdl/Texture.hpp"
#include "engine/backend/sdl/TtfFont.hpp"

namespace engine::sdl {

struct TextStyle {
    std::filesystem::path font;  // a .ttf file
    int size = 24;               // pixels
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;
    int layer = 0;  // the quads' layer in the batch
};

// Turns text into glyph quads for a QuadBatch. Fonts open on first use and stay cached per file and
// size, each with its own glyph atlas; a font that cannot be opened is reported once and its text
// is skipped. Needs a current GL context for its whole life.
class TextRenderer {
  public:
    TextRenderer() = default;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Adds `utf8` laid out in `box` (x, y, width, height: pixels from the top left of a screen
    // `screenHeight` high). False when the font cannot be used.
    bool draw(QuadBatch& batch, std::string_view utf8, const glm::vec4& box, const TextStyle& style,
              float screenHeight);
    // Size of the text on one line per break, without wrapping; nullopt when the font cannot be used.
    std::optional<glm::vec2> measure(std::string_view utf8, const std::filesystem::path& font, int size);
    // Sends new glyphs to the GPU; call after the last draw() and before the batch is drawn.
    void upload();

    std::size_t fontCount() const { return faces_.size(); }

  private:
    struct Face {
        std::unique_ptr<TtfFont> font;
        std::unique_ptr<GlyphAtlas> atlas;
        std::vector<Texture> pages;
    };
    Face* face(const std::filesystem::path& font, int size);
    // `utf8` decoded into `out`, with what the font lacks replaced.
    static void printable(Face& face, std::string_view utf8, std::u32string& out);

    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;  // null: failed to open
    // Buffers kept between draws, so that a frame's text allocates nothing.
    std::pair<std::string, int> key_;
    std::u32string text_;
    LaidOutText laid_;
};

}  // namespace engine::sdl
