#pragma once

namespace engine::sdl {

// What text layout needs to know about a font at one pixel size.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Pixels the pen moves after drawing `codepoint`.
    virtual float advance(char32_t codepoint) const = 0;
    // Extra pen movement between two neighbours (usually negative, 0 without kerning).
    virtual float kerning(char32_t left, char32_t right) const = 0;
    // Pixels from the top of a line to its baseline.
    virtual float ascent() const = 0;
    // Pixels from one baseline to the next.
    virtual float lineHeight() const = 0;
};

}  // namespace engine::sdl
