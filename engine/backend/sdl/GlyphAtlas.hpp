#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/TtfFont.hpp"

struct stbrp_context;
struct stbrp_node;

namespace engine::sdl {

struct AtlasGlyph {
    int page = -1;          // -1: nothing to draw (a blank)
    glm::ivec4 rect{0};     // x, y, width, height in the page, rows top down
    glm::ivec2 bearing{0};  // left of the pen, up from the baseline (see GlyphBitmap)
    glm::vec4 uv{0.0f};     // as Quad::uv: u, v at the bottom left, u, v at the top right
};

// Packs glyph bitmaps of one font and size into pages of coverage, one byte a pixel (a quarter of
// RGBA's memory, here and on the GPU, where Texture::fromCoverage draws it white with that alpha),
// as they are first asked for. Pages are fixed-size so a glyph's place never moves once handed out; a full
// page starts another. GPU upload is the caller's: it reads dirty pages and marks them clean.
class GlyphAtlas {
  public:
    using Rasterizer = std::function<std::optional<GlyphBitmap>(char32_t)>;
    static constexpr int kPageSize = 512;
    static constexpr int kPadding = 1;  // empty pixels around each glyph against bleeding

    explicit GlyphAtlas(Rasterizer rasterizer);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // nullptr when the glyph cannot be rendered or does not fit a page.
    const AtlasGlyph* glyph(char32_t codepoint);
    std::size_t cachedGlyphs() const { return glyphs_.size(); }

    std::size_t pageCount() const { return pages_.size(); }
    // kPageSize rows of kPageSize coverage bytes, row 0 at the top.
    const std::vector<std::uint8_t>& pagePixels(std::size_t page) const;
    bool pageDirty(std::size_t page) const;
    void markClean(std::size_t page);

  private:
    struct Page;
    bool place(const GlyphBitmap& bitmap, AtlasGlyph& out);
    Page& newPage();

    Rasterizer rasterizer_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<char32_t, std::optional<AtlasGlyph>> glyphs_;
};

}  // namespace engine::sdl
