/*
 * Checks text measuring, wrapping, alignment and UTF-8 decoding without a font file or a display.
 * A fake font with round numbers stands in for real metrics, so each expected size and pen
 * position can be worked out by hand. Layout results hold one flat glyph list plus lines that
 * point into it, and a helper turns a line back into text for comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/TextLayout.hpp"

using namespace engine::sdl;

namespace {

// Every glyph 10 wide, lines 20 apart, "AV" kerned by -3.
struct Mono : FontMetrics {
    float advance(char32_t) const override { return 10.0f; }
    // Order matters: only A followed by V is tightened, not V followed by A.
    float kerning(char32_t a, char32_t b) const override { return a == U'A' && b == U'V' ? -3.0f : 0.0f; }
    float ascent() const override { return 15.0f; }
    float lineHeight() const override { return 20.0f; }
};

// Spaces produce no glyphs, so a line laid out from "aa bb" reads back as "aabb".
std::u32string lineText(const LaidOutText& t, std::size_t line) {
    std::u32string s;
    const TextLine& l = t.lines.at(line);
    for (std::size_t i = 0; i < l.glyphCount; ++i)
        s += t.glyphs[l.firstGlyph + i].codepoint;
    return s;
}

}  // namespace

TEST(TextLayout, MeasuresLinesWithKerningAndBreaks) {
    const Mono f;
    EXPECT_EQ(TextLayout::measure(f, U"hello"), glm::vec2(50, 20));
    // Three glyphs make 30, less 3 for the single A-V pair.
    EXPECT_EQ(TextLayout::measure(f, U"AVA"), glm::vec2(27, 20));
    // The widest line has 4 glyphs, so 40, and three lines of 20 make 60.
    EXPECT_EQ(TextLayout::measure(f, U"ab\nabcd\n"), glm::vec2(40, 60))
        << "a trailing break is an empty line";
    // Empty text still takes up one line.
    EXPECT_EQ(TextLayout::measure(f, U""), glm::vec2(0, 20));
}

TEST(TextLayout, WrapsAtSpacesAndCutsWordsTooWideForTheBox) {
    const Mono f;
    struct Case {
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
    };
    // At width 30 a long word is cut after every third glyph. The padded text is 14 characters, so
    // 140 wide, and fits in 150 as one line.
    const Case cases[] = {
        {U"aa bb cc", 50, {U"aabb", U"cc"}},  // "aa bb" is exactly 50
        {U"aa bb cc", 49, {U"aa", U"bb", U"cc"}},    {U"abcdefgh xy", 30, {U"abc", U"def", U"gh", U"xy"}},
        {U"  lead   gap  ", 150, {U"leadgap"}},  // spaces are not glyphs
        {U"one\n\ntwo", 100, {U"one", U"", U"two"}},
    };
    for (const Case& c : cases) {
        const LaidOutText t = TextLayout::layout(f, c.text, {{c.width, 200}});
        std::vector<std::u32string> got;
        for (std::size_t l = 0; l < t.lines.size(); ++l)
            got.push_back(lineText(t, l));
        EXPECT_EQ(got, c.lines) << "width " << c.width;
        for (const TextLine& l : t.lines)
            EXPECT_LE(l.width, c.width);
    }
    // With wrapping off the 80 px text stays on one line, although the box is only 30 wide.
    const LaidOutText noWrap =
        TextLayout::layout(f, U"aa bb cc", {{30, 100}, TextAlign::Left, TextVerticalAlign::Top, false});
    EXPECT_EQ(noWrap.lines.size(), 1u);
}

TEST(TextLayout, AlignsLinesInsideTheBox) {
    const Mono f;
    const LaidOutText centred =
        TextLayout::layout(f, U"ab\nabcd", {{100, 100}, TextAlign::Center, TextVerticalAlign::Middle});
    ASSERT_EQ(centred.glyphs.size(), 6u);
    // The first line is 20 wide, so it starts at (100 - 20) / 2 = 40. The pen sits on the
    // baseline, 15 below the top of the line.
    EXPECT_EQ(centred.glyphs[0].pen, glm::vec2(40, 30 + 15)) << "block of 40 px centred in 100: top at 30";
    // Glyph 2 opens the second line, which is 40 wide and starts at 30, one line height further
    // down.
    EXPECT_EQ(centred.glyphs[2].pen, glm::vec2(30, 30 + 15 + 20));

    const LaidOutText right =
        TextLayout::layout(f, U"ab", {{100, 100}, TextAlign::Right, TextVerticalAlign::Bottom});
    // Right and bottom alignment leave 100 - 20 = 80 before the text on both axes, and the ascent
    // of 15 is added to y.
    EXPECT_EQ(right.glyphs[0].pen, glm::vec2(80, 80 + 15));
    EXPECT_EQ(right.glyphs[1].pen, glm::vec2(90, 80 + 15));
}

TEST(TextLayout, DecodesUtf8AndReplacesMalformedSequences) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Decoding resumes after a bad byte instead of dropping the rest, so the z after \xFF
    // survives. The overlong and surrogate sequences give one replacement for each of their bytes.
    const Case cases[] = {
        {"Coin x5", U"Coin x5"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x92\xB0", U"\U0001F4B0"},
        {"a\xC3", U"a\uFFFD"},                    // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xFFz", U"\uFFFDz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::decodeUtf8(c.in), c.out) << c.in;
}
