// The UI drawer's fallbacks. Needs a display: skips without one (CTest runs it under Xvfb).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/DisplayRequired.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace engine::sdl;

// Two images have sprites that cannot be loaded, each for a different reason. Both must still
// appear in the colour set on the image, and the log must hold one error for each.
TEST(SdlDisplayUi, UnusableSpritesAreReportedOnceAndDrawnInTheirPlainColour) {
    GW_REQUIRE_DISPLAY();
    // Created before the rest so that it also catches errors logged during setup; the exact count
    // below therefore covers the whole test.
    engine::LogCapture log;
    std::string error;
    auto window = SdlWindow::open({"glasswalk ui test", 270, 480, false, false, false}, error);
    ASSERT_TRUE(window) << error;
    auto renderer = SdlRenderer::create({}, error);
    ASSERT_TRUE(renderer) << error;
    installStandardDrawers(*renderer);
    auto eng = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataDir = testing_support::uniqueTempPath("gw_ui_display")});
    const ViewGeometry g = window->geometry();
    eng->screen().setSize(g.drawable.x, g.drawable.y);
    eng->setRenderer(std::move(renderer));

    engine::SceneObject& canvas = eng->createObject("canvas");
    canvas.addComponent<engine::Canvas>();
    // The first path climbs out of the content folder and is refused for that; the second stays
    // inside it but names no existing file.
    const char* paths[] = {"../../../etc/passwd", "sprites/none/such.png"};
    // One image to the left of the centre and one to the right, so each can be checked on its own.
    const float xs[] = {-270.0f, 270.0f};
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& o = eng->createObject("image", &canvas);
        auto& rect = o.addComponent<engine::RectTransform>();
        rect.setSizeDelta({400.0f, 400.0f});
        rect.setAnchoredPosition({xs[i], 0.0f});
        auto& image = o.addComponent<engine::Image>();
        image.setColor({1.0f, 0.0f, 0.0f, 1.0f});
        image.setSprite({"bad", paths[i], {64, 64}});
    }
    Image shot;
    // Three frames with two bad sprites would give six errors if each frame reported again; the
    // test expects two.
    for (int i = 0; i < 3; ++i) {
        eng->frame(1.0 / 60);
        shot = window->readPixels();
        window->swap();
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.contains("'../../../etc/passwd' is outside the content folder"));
    EXPECT_TRUE(log.contains("such.png"));
    const int w = shot.width(), h = shot.height();
    // Probes the middle row at a quarter and three quarters of the width, columns 67 and 202 in a
    // picture 270 wide, one inside each image. Nearly pure red shows that the colour was drawn
    // without a texture.
    for (int x : {w / 4, 3 * w / 4}) {
        const glm::u8vec4 p = shot.pixel(x, h / 2);
        EXPECT_GT(p.x, 240);
        EXPECT_LT(p.y, 15);
        EXPECT_LT(p.z, 15);
    }
    eng.reset();  // the renderer before the GL context
}
