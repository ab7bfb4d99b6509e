/*
 * Opens a TrueType font through SDL2_ttf, answers the metric questions that text layout asks, and
 * renders single glyphs as cropped alpha bitmaps. open() is the only way to get an object, so the
 * other methods can rely on a valid font handle. Each object also holds one SDL2_ttf
 * initialisation, which its destructor gives back. Metrics and bitmaps are in pixels at the size
 * the font was opened with.
 */
#include "engine/backend/sdl/TtfFont.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace engine::sdl {

std::unique_ptr<TtfFont> TtfFont::open(const std::filesystem::path& path, int pixelSize, std::string& error) {
    if (pixelSize <= 0 || pixelSize > 1000) {
        error = "font size " + std::to_string(pixelSize) + " is out of range (1..1000)";
        return nullptr;
    }
    // The error_code overload reports a file system failure as "not a file" instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "font file " + path.string() + " not found";
        return nullptr;
    }
    // SDL2_ttf counts its initialisations; every font holds one.
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!font) {
        error = "cannot open font " + path.string() + ": " + TTF_GetError();
        // No object exists yet to release the initialisation taken above. The error text is built
        // first, while SDL2_ttf is still running.
        TTF_Quit();
        return nullptr;
    }
    TTF_SetFontKerning(font, 1);
    return std::unique_ptr<TtfFont>(new TtfFont(font, path, pixelSize));
}

TtfFont::TtfFont(TTF_Font* font, std::filesystem::path path, int size)
    : font_(font), path_(std::move(path)), size_(size) {}

// The font must be closed before the initialisation is given back, since the last TTF_Quit() shuts
// the library down.
TtfFont::~TtfFont() {
    TTF_CloseFont(font_);
    TTF_Quit();
}

bool TtfFont::hasGlyph(char32_t codepoint) const {
    return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(codepoint)) != 0;
}

// A glyph without metrics takes no room, so layout carries on past it.
float TtfFont::advance(char32_t codepoint) const {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &adv) != 0)
        return 0;
    return static_cast<float>(adv);
}

float TtfFont::kerning(char32_t left, char32_t right) const {
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

float TtfFont::ascent() const {
    return static_cast<float>(TTF_FontAscent(font_));
}

float TtfFont::lineHeight() const {
    return static_cast<float>(TTF_FontLineSkip(font_));
}

std::optional<GlyphBitmap> TtfFont::render(char32_t codepoint) const {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    const auto cp = static_cast<Uint32>(codepoint);
    if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return std::nullopt;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
    if (!raw) return GlyphBitmap{};  // blanks render nothing
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(raw, SDL_FreeSurface);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> argb(
        SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb) return std::nullopt;

    // The surface's top is the line's top and its left is the pen, moved left by any overhang.
    const int w = argb->w, h = argb->h;
    // The ink box starts inside out, so the first inked pixel sets all four edges, and x1 stays -1
    // when there is no ink.
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
        // Copying the four bytes out avoids an unaligned read. ARGB8888 is defined on the packed
        // 32-bit value, so alpha is the top byte on either byte order.
        std::uint32_t px;
        std::memcpy(&px, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
        return static_cast<std::uint8_t>(px >> 24);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alphaAt(x, y) > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    GlyphBitmap out;
    if (x1 < 0) return out;
    // Both edges are inclusive, hence the + 1: ink in columns 3 to 7 is 5 pixels wide.
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    // Only a negative minx shifts the surface. With minx -2 and x0 0 the ink starts at -2; with
    // minx 3 the surface starts at the pen, so x0 3 gives 3.
    out.left = std::min(0, minx) + x0;
    // Surface rows count down from the ascent line: ascent 20 and first inked row 5 put the top 15
    // pixels above the baseline.
    out.top = TTF_FontAscent(font_) - y0;
    out.alpha.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<std::size_t>(y * out.width + x)] = alphaAt(x0 + x, y0 + y);
    return out;
}

}  // namespace engine::sdl
