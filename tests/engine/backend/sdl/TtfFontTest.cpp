/*
 * Checks that opening a font fails with a null result and, for a bad file, a message naming it,
 * and that text measured with a real font has plausible sizes. The measurements compare widths
 * with each other and with the font size instead of fixed numbers, which leaves room for rounding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/TempFolder.hpp"
#include "common/TestFont.hpp"
#include "engine/backend/sdl/TextLayout.hpp"
#include "engine/backend/sdl/TtfFont.hpp"

using namespace engine::sdl;

namespace {

const std::filesystem::path& kFont = testing_support::kTestFont;
using testing_support::openTestFont;

}  // namespace

TEST(TtfFont, ReportsMissingAndDamagedFontFiles) {
    std::string error;
    EXPECT_EQ(TtfFont::open("/nonexistent/font.ttf", 24, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;

    const auto junk = testing_support::uniqueTempPath("gw_not_a_font.ttf");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // font is opened.
    std::ofstream(junk) << "this is not a font";
    // Emptied so that the next check cannot pass on the earlier message.
    error.clear();
    EXPECT_EQ(TtfFont::open(junk, 24, error), nullptr);
    EXPECT_NE(error.find(junk.filename().string()), std::string::npos) << error;
    std::filesystem::remove(junk);

    EXPECT_EQ(TtfFont::open(kFont, 0, error), nullptr) << "size 0";
}

TEST(TtfFont, MeasuresRealTextSensibly) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    auto font = openTestFont(32);
    ASSERT_TRUE(font);
    const glm::vec2 one = TextLayout::measure(*font, U"Level 12");
    const glm::vec2 two = TextLayout::measure(*font, U"Level 12Level 12");
    EXPECT_GT(one.x, 32.0f * 2);
    // The two pixels of slack allow for rounding and for kerning where the copies meet.
    EXPECT_NEAR(two.x, 2 * one.x, 2.0f);
    EXPECT_GE(one.y, 32.0f);
    EXPECT_LT(TextLayout::measure(*font, U"AV").x, font->advance(U'A') + font->advance(U'V')) << "kerning on";
    auto bigger = openTestFont(64);
    ASSERT_TRUE(bigger);
    // Twice the size should give twice the width, within a tenth of the small one's width, as
    // glyph advances may be rounded at each size.
    EXPECT_NEAR(TextLayout::measure(*bigger, U"Level 12").x, 2 * one.x, 0.1f * one.x);
}
