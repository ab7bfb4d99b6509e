/*
 * Breaks code points into lines, then gives each visible one a pen position. The first pass finds
 * line ranges from font widths, and the second trims, aligns and places them in the same line
 * records. Both passes take widths from one routine, so a line measured as fitting is placed at
 * that width. UTF-8 text has to be decoded before it comes here.
 */
#include "engine/backend/sdl/TextLayout.hpp"

#include <algorithm>

namespace engine::sdl {

namespace {

struct Word {
    std::size_t begin, end;  // code point range, no spaces inside
};

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Kerning counts only between neighbours inside the range, so a line's first glyph is not kerned
// against the one before the break.
float runWidth(const FontMetrics& f, std::u32string_view text, std::size_t begin, std::size_t end) {
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) w += f.kerning(text[i - 1], text[i]);
        w += f.advance(text[i]);
    }
    return w;
}

}  // namespace

LaidOutText TextLayout::layout(const FontMetrics& font, std::u32string_view text, const TextBox& box) {
    LaidOutText out;
    layout(font, text, box, out);
    return out;
}

void TextLayout::layout(const FontMetrics& font, std::u32string_view text, const TextBox& box,
                        LaidOutText& out) {
    // First split into lines of [begin, end) code point ranges, then place. The ranges go into the
    // lines themselves (firstGlyph, glyphCount) until the second pass puts the glyphs there.
    out.glyphs.clear();
    out.lines.clear();
    out.size = {0.0f, 0.0f};
    std::vector<TextLine>& ranges = out.lines;
    const auto range = [&ranges](std::size_t begin, std::size_t end) {
        TextLine line;
        line.firstGlyph = begin;
        line.glyphCount = end;
        ranges.push_back(line);
    };
    // Without a width there is nothing to wrap to, and only line breaks split the text.
    const bool wrap = box.wrap && box.size.x > 0.0f;
    std::size_t paragraph = 0;
    // `<=` lets empty text give one line and a trailing break give a last empty one: "a\n" makes
    // two lines.
    while (paragraph <= text.size()) {
        std::size_t stop = text.find(U'\n', paragraph);
        if (stop == std::u32string_view::npos) stop = text.size();
        if (!wrap) {
            range(paragraph, stop);
        } else {
            std::size_t lineBegin = paragraph;
            std::size_t i = paragraph;
            std::size_t lastFit = std::u32string_view::npos;  // end of the last word that fits
            while (i < stop) {
                while (i < stop && isSpace(text[i]))
                    ++i;
                std::size_t wordEnd = i;
                while (wordEnd < stop && !isSpace(text[wordEnd]))
                    ++wordEnd;
                // Only spaces were left in the paragraph; the range added after the loop ends it.
                if (i == wordEnd) break;
                // Measured from the line's start, so the spaces between words count towards the
                // width.
                if (runWidth(font, text, lineBegin, wordEnd) <= box.size.x) {
                    lastFit = wordEnd;
                    i = wordEnd;
                    continue;
                }
                if (lastFit != std::u32string_view::npos) {
                    range(lineBegin, lastFit);
                    // `i` still stands at the word that did not fit, so the next turn tries it
                    // again on a fresh line.
                    lineBegin = i;
                    lastFit = std::u32string_view::npos;
                    continue;
                }
                // A word wider than the box on its own: cut it where it stops fitting.
                std::size_t cut = i + 1;
                // The cut takes at least one code point, so the loop moves on even in a very
                // narrow box. With advances of 10, no kerning and a width of 25, "abcde" becomes
                // "ab", "cd" and "e".
                while (cut < wordEnd && runWidth(font, text, lineBegin, cut + 1) <= box.size.x)
                    ++cut;
                range(lineBegin, cut);
                lineBegin = cut;
                i = cut;
            }
            range(lineBegin, lastFit != std::u32string_view::npos ? lastFit : stop);
        }
        // Steps over the break; after the last paragraph this is size() + 1, which ends the loop.
        paragraph = stop + 1;
    }

    const float lineHeight = font.lineHeight();
    const float total = lineHeight * static_cast<float>(ranges.size());
    float top = 0.0f;
    // Text taller than the box gets a negative top and sticks out equally above and below.
    if (box.verticalAlign == TextVerticalAlign::Middle) top = 0.5f * (box.size.y - total);
    if (box.verticalAlign == TextVerticalAlign::Bottom) top = box.size.y - total;

    for (std::size_t l = 0; l < ranges.size(); ++l) {
        // Copied out first, because the same record is overwritten below with its final glyph
        // index and count.
        std::size_t begin = ranges[l].firstGlyph, end = ranges[l].glyphCount;
        while (begin < end && isSpace(text[begin]))
            ++begin;
        while (end > begin && isSpace(text[end - 1]))
            --end;
        TextLine& line = out.lines[l];
        line.firstGlyph = out.glyphs.size();
        line.width = runWidth(font, text, begin, end);
        line.baseline = top + font.ascent() + lineHeight * static_cast<float>(l);
        float x = 0.0f;
        if (box.align == TextAlign::Center) x = 0.5f * (box.size.x - line.width);
        if (box.align == TextAlign::Right) x = box.size.x - line.width;
        for (std::size_t i = begin; i < end; ++i) {
            // Adds kerning and advance in the same order as runWidth(), spaces included, so the
            // pen ends at line.width.
            if (i > begin) x += font.kerning(text[i - 1], text[i]);
            if (!isSpace(text[i])) out.glyphs.push_back({text[i], {x, line.baseline}});
            x += font.advance(text[i]);
        }
        line.glyphCount = out.glyphs.size() - line.firstGlyph;
        out.size.x = std::max(out.size.x, line.width);
    }
    out.size.y = total;
}

glm::vec2 TextLayout::measure(const FontMetrics& font, std::u32string_view text) {
    return layout(font, text, TextBox{{0.0f, 0.0f}, TextAlign::Left, TextVerticalAlign::Top, false}).size;
}

std::u32string TextLayout::decodeUtf8(std::string_view s) {
    std::u32string out;
    decodeUtf8(s, out);
    return out;
}

void TextLayout::decodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    // A code point takes at least one byte, so this is room enough for the whole result.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The last byte of the sequence must lie inside the text, or the loop would read past its
        // end.
        bool ok = i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // The least value for each count of extra bytes; less is an overlong form. E2 82 AC has
        // two extra bytes and gives 0x20AC, above 0x800, while C0 80 gives 0 and is refused.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so a valid character after it is still read. A text
            // ending in E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

}  // namespace engine::sdl
