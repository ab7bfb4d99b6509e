/*
 * Rasterizes each glyph on first request, packs it into a fixed-size coverage page with
 * stb_rect_pack, and caches the outcome by codepoint. A lookup that misses goes through the
 * rasterizer to place(), which tries the open pages in order and adds one when none has room.
 * Writing a glyph marks its page dirty until the caller reports it clean.
 */
#include "engine/backend/sdl/GlyphAtlas.hpp"

#include <stb/stb_rect_pack.h>

namespace engine::sdl {

// The packer keeps raw pointers into `nodes` and into itself, so a Page must not be copied or
// moved once initialised; pages_ holds it by unique_ptr for that reason.
struct GlyphAtlas::Page {
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
    std::vector<std::uint8_t> pixels;
    bool dirty = true;
    bool full = false;
};

GlyphAtlas::GlyphAtlas(Rasterizer rasterizer) : rasterizer_(std::move(rasterizer)) {}

GlyphAtlas::~GlyphAtlas() = default;

const std::vector<std::uint8_t>& GlyphAtlas::pagePixels(std::size_t page) const {
    return pages_.at(page)->pixels;
}

bool GlyphAtlas::pageDirty(std::size_t page) const {
    return pages_.at(page)->dirty;
}

void GlyphAtlas::markClean(std::size_t page) {
    pages_.at(page)->dirty = false;
}

GlyphAtlas::Page& GlyphAtlas::newPage() {
    auto page = std::make_unique<Page>();
    // One node per pixel of page width lets stb_rect_pack work without rounding widths up.
    page->nodes.resize(kPageSize);
    stbrp_init_target(&page->packer, kPageSize, kPageSize, page->nodes.data(),
                      static_cast<int>(page->nodes.size()));
    page->pixels.assign(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    pages_.push_back(std::move(page));
    return *pages_.back();
}

bool GlyphAtlas::place(const GlyphBitmap& bitmap, AtlasGlyph& out) {
    // Padding counts towards the limit: a 510 pixel wide glyph just fits (510 + 2 = 512), one of
    // 511 is refused.
    const int w = bitmap.width + 2 * kPadding, h = bitmap.height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    stbrp_rect rect{};
    rect.w = w;
    rect.h = h;
    std::size_t index = 0;
    for (; index < pages_.size(); ++index) {
        Page& p = *pages_[index];
        if (p.full) continue;
        if (stbrp_pack_rects(&p.packer, &rect, 1) && rect.was_packed) break;
    }
    if (index == pages_.size()) {
        // The last page could not take it; close it once it is too full for a typical glyph.
        if (!pages_.empty()) pages_.back()->full = true;
        Page& p = newPage();
        if (!stbrp_pack_rects(&p.packer, &rect, 1) || !rect.was_packed) return false;
    }
    // After newPage() `index` still equals the old page count, which is the new page's position.
    Page& page = *pages_[index];
    const int x = rect.x + kPadding, y = rect.y + kPadding;
    for (int row = 0; row < bitmap.height; ++row)
        for (int col = 0; col < bitmap.width; ++col)
            page.pixels[static_cast<std::size_t>(y + row) * kPageSize + static_cast<std::size_t>(x + col)] =
                bitmap.alpha[static_cast<std::size_t>(row * bitmap.width + col)];
    page.dirty = true;
    out.page = static_cast<int>(index);
    out.rect = {x, y, bitmap.width, bitmap.height};
    out.bearing = {bitmap.left, bitmap.top};
    const float s = 1.0f / kPageSize;
    // v runs from the glyph's lower edge to its upper one because rows are stored top down. A 10
    // by 12 glyph at (1, 1) gets (1, 13, 11, 1) / 512.
    out.uv = {static_cast<float>(x) * s, static_cast<float>(y + bitmap.height) * s,
              static_cast<float>(x + bitmap.width) * s, static_cast<float>(y) * s};
    return true;
}

const AtlasGlyph* GlyphAtlas::glyph(char32_t codepoint) {
    auto found = glyphs_.find(codepoint);
    if (found == glyphs_.end()) {
        std::optional<AtlasGlyph> entry;
        if (std::optional<GlyphBitmap> bitmap = rasterizer_(codepoint)) {
            AtlasGlyph g;
            // A blank such as a space skips packing and keeps page -1.
            if (bitmap->width == 0 || bitmap->height == 0 || place(*bitmap, g)) entry = g;
        }
        // Failures are stored as well, as nullopt, so the rasterizer runs once per codepoint.
        found = glyphs_.emplace(codepoint, entry).first;
    }
    return found->second ? &*found->second : nullptr;
}

}  // namespace engine::sdl
