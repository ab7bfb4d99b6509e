/*
 * Checks the cache that packs rasterised glyphs into pages, first with a real font for shapes and
 * baselines, then with plain squares whose sizes make the packing predictable. The atlas calls the
 * function it was given to rasterise a character and hands out pointers to its cached entries, or
 * null where a glyph cannot be had.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/TestFont.hpp"
#include "engine/backend/sdl/GlyphAtlas.hpp"
#include "engine/backend/sdl/TextLayout.hpp"
#include "engine/backend/sdl/TtfFont.hpp"

using namespace engine::sdl;

namespace {

const std::filesystem::path& kFont = testing_support::kTestFont;
using testing_support::openTestFont;

}  // namespace

TEST(GlyphAtlas, CachesGlyphsWithTheirInkAboveAndBelowTheBaseline) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    auto font = openTestFont(40);
    ASSERT_TRUE(font);
    // The callback captures `font` by reference, so the font has to outlive the atlas.
    GlyphAtlas atlas([&](char32_t c) { return font->render(c); });
    const AtlasGlyph* a = atlas.glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(atlas.glyph(U'A'), a) << "rasterised once";
    EXPECT_EQ(a->page, 0);
    EXPECT_GT(a->rect.z, 10);
    // In `rect`, z is the width and w the height. bearing.y is how far the ink's top lies above
    // the baseline, so bearing.y - rect.w is its lower edge: near 0 for a capital, negative for a
    // descender.
    EXPECT_NEAR(a->bearing.y, a->rect.w, 1) << "a capital sits on the baseline";
    const AtlasGlyph* j = atlas.glyph(U'j');
    ASSERT_NE(j, nullptr);
    EXPECT_LT(j->bearing.y - j->rect.w, -3) << "a descender reaches below the baseline";
    const AtlasGlyph* space = atlas.glyph(U' ');
    ASSERT_NE(space, nullptr);
    // A glyph without ink is still a valid entry; page -1 says there is nothing to draw.
    EXPECT_EQ(space->page, -1);

    // The page holds the coverage inside the glyph's rectangle, and nothing in the padding.
    const auto& px = atlas.pagePixels(0);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(GlyphAtlas::kPageSize) * GlyphAtlas::kPageSize)
        << "a byte a pixel";
    auto alpha = [&](int x, int y) { return px[static_cast<std::size_t>(y) * GlyphAtlas::kPageSize + x]; };
    int inked = 0;
    for (int y = a->rect.y; y < a->rect.y + a->rect.w; ++y)
        for (int x = a->rect.x; x < a->rect.x + a->rect.z; ++x)
            inked += alpha(x, y) > 128;
    EXPECT_GT(inked, a->rect.z * a->rect.w / 8);
    EXPECT_EQ(alpha(a->rect.x - 1, a->rect.y - 1), 0);
    EXPECT_TRUE(atlas.pageDirty(0));
    atlas.markClean(0);
    atlas.glyph(U'B');
    EXPECT_TRUE(atlas.pageDirty(0)) << "a new glyph needs another upload";
}

TEST(GlyphAtlas, StartsNewPagesWithoutMovingGlyphsAndRefusesOversizedOnes) {
    GlyphAtlas atlas([](char32_t c) -> std::optional<GlyphBitmap> {
        if (c == U'?') return std::nullopt;
        // Exactly a page wide, so it is the padding alone that makes it too large.
        const int side = c == U'#' ? GlyphAtlas::kPageSize : 100;
        return GlyphBitmap{side, side, 0, side,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(side * side), 200)};
    });
    const AtlasGlyph* first = atlas.glyph(U'a');
    ASSERT_NE(first, nullptr);
    // A copy, so the later comparison is with the old position and not with the entry itself.
    const glm::ivec4 firstRect = first->rect;
    for (char32_t c = U'b'; c < U'b' + 40; ++c)
        ASSERT_NE(atlas.glyph(c), nullptr);
    EXPECT_GE(atlas.pageCount(), 2u) << "25 padded 100 px glyphs fill a 512 px page";
    EXPECT_EQ(atlas.glyph(U'a')->rect, firstRect);
    EXPECT_EQ(atlas.glyph(U'#'), nullptr) << "larger than a page with its padding";
    EXPECT_EQ(atlas.glyph(U'?'), nullptr);
    // The letter a, the 40 characters after it and the two refused ones make 43.
    EXPECT_EQ(atlas.cachedGlyphs(), 43u) << "failures are remembered too";
}
