#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/FontMetrics.hpp"

namespace engine::sdl {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextBox {
    glm::vec2 size{0.0f};  // 0 width: no wrapping and no horizontal room to align in
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;  // break lines at spaces (inside a word only when it alone is too wide)
};

struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 pen;  // from the box's top left, y down; pen.y is the baseline
};

struct TextLine {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    float width = 0.0f;
    float baseline = 0.0f;  // from the box's top, y down
};

struct LaidOutText {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are not placed
    std::vector<TextLine> lines;
    glm::vec2 size{0.0f};  // the widest line, and the lines' total height
};

// Lays out lines of text inside a box with alignment and word wrapping. Pure: knows fonts only
// through FontMetrics.
class TextLayout {
  public:
    static LaidOutText layout(const FontMetrics& font, std::u32string_view text, const TextBox& box);
    // The same into `out`, whose buffers are reused: a frame's labels lay out without allocating.
    static void layout(const FontMetrics& font, std::u32string_view text, const TextBox& box,
                       LaidOutText& out);
    // Width of the widest line and the height of all lines, without wrapping.
    static glm::vec2 measure(const FontMetrics& font, std::u32string_view text);
    // UTF-8 to code points; a malformed sequence becomes U+FFFD.
    static std::u32string decodeUtf8(std::string_view utf8);
    // The same into `out` (cleared first, its buffer reused).
    static void decodeUtf8(std::string_view utf8, std::u32string& out);
};

}  // namespace engine::sdl
