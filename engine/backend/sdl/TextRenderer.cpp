/*
 * Draws text by passing it through a cached face, a decoder, the layout and a glyph atlas, ending
 * in one quad for each glyph with an atlas page. Drawing can add glyphs to atlas pages whose
 * textures already exist, and upload() then brings those textures up to date. Measuring and
 * drawing share the decoded text buffer, so each call replaces the text of the one before.
 */
#include "engine/backend/sdl/TextRenderer.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace engine::sdl {

TextRenderer::Face* TextRenderer::face(const std::filesystem::path& font, int size) {
    key_.first.assign(font.native());
    key_.second = size;
    auto found = faces_.find(key_);
    if (found != faces_.end()) return found->second.get();
    // A copy goes into the map, so `key_` keeps its buffer for later lookups.
    auto key = key_;
    std::string error;
    std::unique_ptr<Face> f;
    if (auto ttf = TtfFont::open(font, size, error)) {
        f = std::make_unique<Face>();
        f->font = std::move(ttf);
        // The atlas callback holds this reference. The font sits on the heap and is owned by the
        // same Face, whose members are destroyed in reverse order, so the atlas goes before the
        // font.
        TtfFont& fontRef = *f->font;
        f->atlas = std::make_unique<GlyphAtlas>([&fontRef](char32_t c) { return fontRef.render(c); });
        // Counters change during play: their digits go into the atlas with the face, not on the
        // frame a new digit first shows.
        for (char32_t c = U'0'; c <= U'9'; ++c)
            f->atlas->glyph(c);
    } else {
        Log::error("Text: " + error);
    }
    // A failed font is stored as null, so later calls find it and neither open the file nor log
    // again.
    return faces_.emplace(std::move(key), std::move(f)).first->second.get();
}

void TextRenderer::printable(Face& f, std::string_view utf8, std::u32string& text) {
    TextLayout::decodeUtf8(utf8, text);
    for (char32_t& c : text)
        if (c != U'\n' && c != U' ' && c != U'\t' && !f.font->hasGlyph(c))
            c = f.font->hasGlyph(U'\uFFFD') ? U'\uFFFD' : U'?';
}

std::optional<glm::vec2> TextRenderer::measure(std::string_view utf8, const std::filesystem::path& font,
                                               int size) {
    // Goes through the same face and replacements as draw(), so the size matches what is drawn
    // unwrapped.
    Face* f = face(font, size);
    if (!f) return std::nullopt;
    printable(*f, utf8, text_);
    return TextLayout::measure(*f->font, text_);
}

bool TextRenderer::draw(QuadBatch& batch, std::string_view utf8, const glm::vec4& box, const TextStyle& style,
                        float screenHeight) {
    Face* f = face(style.font, style.size);
    if (!f) return false;
    printable(*f, utf8, text_);
    TextLayout::layout(*f->font, text_, {{box.z, box.w}, style.align, style.verticalAlign, style.wrap},
                       laid_);
    for (const PlacedGlyph& g : laid_.glyphs) {
        const AtlasGlyph* a = f->atlas->glyph(g.codepoint);
        if (!a || a->page < 0) continue;
        // Whole pixels keep small text crisp.
        const float left = std::round(box.x + g.pen.x) + static_cast<float>(a->bearing.x);
        const float top = std::round(box.y + g.pen.y) - static_cast<float>(a->bearing.y);
        Quad q;
        // Layout counts y downwards and the quads upwards: a top edge at 100 on a screen 600 high
        // goes to 500.
        q.position = {left, screenHeight - top};
        q.size = {static_cast<float>(a->rect.z), static_cast<float>(a->rect.w)};
        q.pivot = {0.0f, 1.0f};
        q.uv = a->uv;
        q.color(style.color);
        q.layer = style.layer;
        // glyph() above may have started a new page, and its texture must exist before its id is
        // taken below. It is created from the page's present pixels, so the page is clean until
        // another glyph is added.
        while (f->pages.size() < f->atlas->pageCount()) {
            const std::size_t page = f->pages.size();
            f->pages.push_back(Texture::fromCoverage(GlyphAtlas::kPageSize, GlyphAtlas::kPageSize,
                                                     f->atlas->pagePixels(page).data(), {}));
            f->atlas->markClean(page);
        }
        q.texture = f->pages[static_cast<std::size_t>(a->page)].id();
        batch.add(q);
    }
    return true;
}

void TextRenderer::upload() {
    for (auto& [key, f] : faces_) {
        if (!f) continue;
        // Pages without a texture are not visited; draw() uploads them whole when it creates one.
        for (std::size_t page = 0; page < f->pages.size(); ++page)
            if (f->atlas->pageDirty(page)) {
                f->pages[page].update(f->atlas->pagePixels(page).data());
                f->atlas->markClean(page);
            }
    }
}

}  // namespace engine::sdl
