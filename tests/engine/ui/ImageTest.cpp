/*
 * Checks which part of a sprite an Image shows at a given fill, and how a sprite's pixel size gets
 * from a PNG file to the layout. The fill tests run without an engine: they set up an Image and
 * ask it for visible points, its span and its sector. The sprite tests write files into a folder
 * made for the running test and read them back through a SpriteLoader. A load that fails is
 * expected to give size zero and a logged error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteLoader.hpp"
#include "engine/ui/UiSystem.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using engine::Image;
using engine::LogCapture;
using engine::LogLevel;
using engine::SpriteLoader;

namespace {

using Fill = Image::FillMethod;
using R = Image::RadialOrigin;

// A content folder of its own, removed afterwards.
class SpriteFiles : public ::testing::Test {
  protected:
    // The running test's name is part of the path, so tests of this fixture don't share files;
    // googletest sets it before constructing the fixture.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("glasswalk_sprites_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    void SetUp() override {
        // Clears what a run that ended before TearDown may have left; remove_all accepts a missing
        // folder.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "ui");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The folder in rel must exist already. A failed ASSERT returns from this helper alone, and
    // the calling test goes on.
    void writePng(const std::string& rel, int w, int h) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4), 200);
        ASSERT_NE(stbi_write_png((root / rel).string().c_str(), w, h, 4, pixels.data(), w * 4), 0);
    }
};

}  // namespace

TEST(ImageFill, ShowsTheFilledPartForEachMethodAndOrigin) {
    struct Case {
        const char* name;
        Fill method;
        Image::HorizontalOrigin horizontal;
        R radial;
        bool clockwise;
        float amount;
        glm::vec2 uv;
        bool shows;
    };
    using H = Image::HorizontalOrigin;
    // Points are measured from the lower-left corner, angles around the centre. For example (0.7,
    // 0.9) lies at about 63 degrees, inside the clockwise quarter from 90 down to 0, while (0.3,
    // 0.9) at about 117 is outside. The "radial full" point sits just beside the start, where a
    // clockwise sweep arrives last.
    const Case cases[] = {
        {"no fill shows all", Fill::None, H::Left, R::Bottom, true, 0.0f, {0.9f, 0.9f}, true},
        {"left 30%: inside", Fill::Horizontal, H::Left, R::Bottom, true, 0.3f, {0.25f, 0.5f}, true},
        {"left 30%: outside", Fill::Horizontal, H::Left, R::Bottom, true, 0.3f, {0.35f, 0.5f}, false},
        {"right 30%: far right", Fill::Horizontal, H::Right, R::Bottom, true, 0.3f, {0.95f, 0.5f}, true},
        {"right 30%: left part", Fill::Horizontal, H::Right, R::Bottom, true, 0.3f, {0.25f, 0.5f}, false},
        {"horizontal empty", Fill::Horizontal, H::Left, R::Bottom, true, 0.0f, {0.0f, 0.5f}, false},
        // Radial from the top, a quarter turn: clockwise covers the upper-right, otherwise the upper-left.
        {"top cw quarter: upper right", Fill::Radial360, H::Left, R::Top, true, 0.25f, {0.7f, 0.9f}, true},
        {"top cw quarter: upper left", Fill::Radial360, H::Left, R::Top, true, 0.25f, {0.3f, 0.9f}, false},
        {"top ccw quarter: upper left", Fill::Radial360, H::Left, R::Top, false, 0.25f, {0.3f, 0.9f}, true},
        {"top ccw quarter: upper right", Fill::Radial360, H::Left, R::Top, false, 0.25f, {0.7f, 0.9f}, false},
        {"bottom cw half: left side", Fill::Radial360, H::Left, R::Bottom, true, 0.5f, {0.1f, 0.5f}, true},
        {"bottom cw half: right side", Fill::Radial360, H::Left, R::Bottom, true, 0.5f, {0.9f, 0.5f}, false},
        {"right cw 3/4: lower right", Fill::Radial360, H::Left, R::Right, true, 0.75f, {0.8f, 0.2f}, true},
        {"right cw 3/4: upper right", Fill::Radial360, H::Left, R::Right, true, 0.75f, {0.8f, 0.8f}, false},
        {"left ccw quarter: lower left", Fill::Radial360, H::Left, R::Left, false, 0.25f, {0.2f, 0.2f}, true},
        {"radial full", Fill::Radial360, H::Left, R::Bottom, true, 1.0f, {0.51f, 0.01f}, true},
        {"radial empty", Fill::Radial360, H::Left, R::Bottom, true, 0.0f, {0.5f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        Image img;
        img.setFillMethod(c.method);
        img.setHorizontalOrigin(c.horizontal);
        img.setRadialOrigin(c.radial);
        img.setFillClockwise(c.clockwise);
        img.setFillAmount(c.amount);
        EXPECT_EQ(img.showsAt(c.uv), c.shows) << c.name;
    }
}

TEST(ImageFill, AmountIsClampedAndTheRendererGetsSpansAndSectors) {
    Image img;
    // NaN is a case of its own: it compares false with both limits, so a plain clamp would let it
    // through.
    const std::pair<float, float> amounts[] = {
        {-0.5f, 0.0f}, {0.4f, 0.4f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [given, kept] : amounts) {
        img.setFillAmount(given);
        EXPECT_EQ(img.fillAmount(), kept) << given;
    }

    // Filling 0.4 from the right leaves the span 0.6 to 1.
    img.setFillAmount(0.4f);
    img.setFillMethod(Fill::Horizontal);
    img.setHorizontalOrigin(Image::HorizontalOrigin::Right);
    EXPECT_NEAR(img.horizontalSpan().x, 0.6f, 1e-6f);
    EXPECT_EQ(img.horizontalSpan().y, 1.0f);

    img.setFillMethod(Fill::Radial360);
    img.setRadialOrigin(R::Top);
    // Start angle and sweep in degrees: 0.4 of 360 is 144. No direction was set before, so this
    // also pins clockwise as the default.
    EXPECT_EQ(img.radialSector(), glm::vec2(90.0f, -144.0f)) << "clockwise sweeps are negative";
    img.setFillClockwise(false);
    EXPECT_EQ(img.radialSector(), glm::vec2(90.0f, 144.0f));
}

TEST_F(SpriteFiles, NativeSizeComesFromThePngHeader) {
    writePng("ui/word.png", 37, 21);
    engine::Engine e;
    e.ui().sprites().setContentRoot(root);
    engine::SceneObject& canvas = e.createObject("canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& o = canvas.createChild("word");
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.setAnchors({0.2f, 0.0f}, {0.8f, 0.0f});  // stretched: the size delta has to make up the difference
    Image& img = o.addComponent<Image>();
    img.setSprite(e.ui().sprites().load("word", "ui/word.png"));
    EXPECT_EQ(img.sprite()->size, glm::ivec2(37, 21));

    // The anchors span 0.6 of 1080 = 648 units, so the horizontal size delta has to become 37 -
    // 648 = -611.
    img.setNativeSize();
    EXPECT_EQ(rect.size(), glm::vec2(37, 21));
}

TEST_F(SpriteFiles, UnreadableSpritesHaveSizeZeroAndAreReportedOncePerFile) {
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the loader looks.
    std::ofstream(root / "ui/broken.png") << "not a png at all";
    SpriteLoader loader(root);
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loader.load("missing", "ui/missing.png").size, glm::ivec2(0));
        EXPECT_EQ(loader.load("broken", "ui/broken.png").size, glm::ivec2(0));
    }
    // Six failed loads, two files, two errors: repeats stay quiet.
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_TRUE(log.contains("broken.png"));
}

TEST_F(SpriteFiles, TexturePathsCannotLeaveTheSpriteFiles) {
    // A readable image one folder above the loader's root, so its size of zero can't be put down
    // to a missing file.
    writePng("outside.png", 4, 4);
    SpriteLoader loader(root / "ui");
    LogCapture log;
    for (const char* path : {"../outside.png", "a/../../outside.png", "/etc/passwd", ""}) {
        EXPECT_EQ(loader.load("x", path).size, glm::ivec2(0)) << path;
    }
    EXPECT_EQ(log.count(LogLevel::Error), 4u);
    EXPECT_TRUE(log.contains("not a path inside the content folder"));
}
