// The parts of the scene and UI drawers that need no GL context.
#include "engine/backend/sdl/SceneDrawer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/UiDrawer.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/GlassPanel.hpp"

using namespace engine::sdl;

namespace {

bool inTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
    };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

bool covered(const std::vector<glm::vec3>& tris, glm::vec2 p) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        if (inTriangle(p, glm::vec2(tris[i]), glm::vec2(tris[i + 1]), glm::vec2(tris[i + 2]))) return true;
    return false;
}

class GlassOpeningShape : public testing::Test {
  protected:
    engine::Engine eng{engine::EngineOptions{.dataDir = testing_support::uniqueTempPath("gw_opening")}};
    engine::GlassPanel& panel = eng.createObject("wall").addComponent<engine::GlassPanel>();
    std::vector<glm::vec3> tris;
};

}  // namespace

// What the stencil gets must be the hole the game tests against, so a player sees what passes.
TEST_F(GlassOpeningShape, TrianglesCoverExactlyWhereThePanelIsOpen) {
    panel.setSize(4.0f, 3.0f);
    const auto sample = [&](float grow) {
        int wrong = 0;
        for (float x = -1.95f; x < 2.0f; x += 0.1f)
            for (float y = 0.05f; y < 3.0f; y += 0.1f) {
                const bool open = panel.isOpenAt({x, y});
                const bool shape = covered(tris, {x, y});
                // Widened shapes may cover more, never less.
                wrong += grow > 0.0f ? (open && !shape) : (open != shape);
            }
        return wrong;
    };
    panel.setRectOpening({.centerX = 0.8f, .width = 1.0f, .height = 2.0f, .bottom = 0.0f});
    SceneDrawer::openingTriangles(panel, 0.0f, 0.03f, tris);
    EXPECT_EQ(sample(0.0f), 0);
    for (const glm::vec3& v : tris)
        EXPECT_EQ(v.z, 0.03f);
    SceneDrawer::openingTriangles(panel, 0.1f, 0.0f, tris);
    EXPECT_TRUE(covered(tris, {0.25f, 1.0f}));  // in the band beside the doorway
    EXPECT_FALSE(covered(tris, {0.15f, 1.0f}));

    panel.setSilhouette({{{0.0f, 0.5f}, {0.0f, 1.8f}, 0.2f},
                         {{-0.2f, 1.6f}, {-1.0f, 2.4f}, 0.08f},
                         {{0.5f, 1.0f}, {0.5f, 1.0f}, 0.15f}});  // the last one a dot
    SceneDrawer::openingTriangles(panel, 0.0f, 0.0f, tris);
    EXPECT_LE(sample(0.0f), 4);  // polygonal circles miss a sliver at their rims
    SceneDrawer::openingTriangles(panel, 0.05f, 0.0f, tris);
    EXPECT_EQ(sample(0.05f), 0);

    panel.clearOpening();
    SceneDrawer::openingTriangles(panel, 0.1f, 0.0f, tris);
    EXPECT_TRUE(tris.empty());
}

// A coarser round primitive (levels 1 and 2) is taken only where its outline stays within half a
// pixel of the true one: a circle of n segments strays r (1 - cos(pi / n)) inside.
TEST(SceneDrawerDetail, CoarseRoundShapesOnlyWhereTheyStrayLessThanHalfAPixel) {
    const int segments[3] = {24, 12, 8};
    int previous = 2;
    for (float radius = 0.25f; radius < 200.0f; radius *= 1.05f) {
        const int level = SceneDrawer::roundDetail(radius);
        ASSERT_GE(level, 0);
        ASSERT_LE(level, 2);
        EXPECT_LE(level, previous) << "bigger never coarser";
        const float stray =
            radius * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(segments[level])));
        if (level > 0) {
            EXPECT_LE(stray, 0.5f) << radius << " pixels at level " << level;
        }
        previous = level;
    }
    EXPECT_EQ(SceneDrawer::roundDetail(2.0f), 2) << "tiny things are drawn coarsely";
    EXPECT_EQ(SceneDrawer::roundDetail(100.0f), 0) << "big things finely";
}

TEST(UiDrawerFonts, NamesMapToFontFilesAndAnythingElseFallsBack) {
    testing_support::TempFolder dir;
    const std::filesystem::path fonts = dir.path();
    for (const char* f : {"Quicksand-Bold.ttf", "Fancy.ttf", "Fancy-Bold.ttf", "Plain.ttf"})
        std::ofstream(fonts / f) << "x";
    struct Case {
        std::string name;
        engine::FontStyle style;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"Fancy", engine::FontStyle::Normal, "Fancy.ttf"},
        {"Fancy", engine::FontStyle::Bold, "Fancy-Bold.ttf"},
        {"Plain", engine::FontStyle::Bold, "Plain.ttf"},  // no bold file: the regular one
        {"default", engine::FontStyle::Normal, "Quicksand-Bold.ttf"},
        {"Missing", engine::FontStyle::Italic, "Quicksand-Bold.ttf"},
        {"../Fancy", engine::FontStyle::Normal, "Quicksand-Bold.ttf"},
        {"sub/Fancy", engine::FontStyle::Normal, "Quicksand-Bold.ttf"},
        {"", engine::FontStyle::Normal, "Quicksand-Bold.ttf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiDrawer::fontFile(fonts, c.name, c.style), fonts / c.file) << c.name;
}
