#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontMetrics.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// A glyph's coverage, cropped to its ink.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                     // pixels from the pen to the bitmap's left edge
    int top = 0;                      // pixels from the baseline up to the bitmap's top edge
    std::vector<std::uint8_t> alpha;  // width * height, rows top down
};

// A TrueType font at one pixel size, through SDL2_ttf (which needs no window).
class TtfFont final : public FontMetrics {
  public:
    // nullptr and a reason when the file is missing or not a font.
    static std::unique_ptr<TtfFont> open(const std::filesystem::path& path, int pixelSize,
                                         std::string& error);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    int pixelSize() const { return size_; }
    const std::filesystem::path& path() const { return path_; }
    bool hasGlyph(char32_t codepoint) const;
    // The glyph's ink; an empty bitmap for blanks; nullopt when the font cannot render it.
    std::optional<GlyphBitmap> render(char32_t codepoint) const;

    float advance(char32_t codepoint) const override;
    float kerning(char32_t left, char32_t right) const override;
    float ascent() const override;
    float lineHeight() const override;

  private:
    TtfFont(TTF_Font* font, std::filesystem::path path, int size);

    TTF_Font* font_;  // owned; closed in the destructor
    std::filesystem::path path_;
    int size_;
};

}  // namespace engine::sdl
