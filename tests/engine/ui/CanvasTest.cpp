/*
 * Checks how a canvas with a 1080 x 1920 reference is fitted to a screen, first through the static
 * calculation alone and then through a component in a running engine. One scale serves both axes,
 * and the canvas grows along the side with room to spare, so it covers the screen without bars.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"

using engine::Canvas;

namespace {

struct FitCase {
    int width, height;
    float scale;
    glm::vec2 size;  // canvas units
};

}  // namespace

TEST(Canvas, CoversTheScreenGrowingTheReferenceAlongTheSpareSide) {
    // The scale is the smaller of width / 1080 and height / 1920, and the size is the screen
    // divided by it. For 768 x 1024 the ratios are 0.711 and 0.533, so the canvas is 768 / 0.533 =
    // 1440 wide and 1920 high. An empty screen gives scale 0 and keeps the reference size, as
    // there is nothing to divide by.
    const FitCase cases[] = {
        {1080, 1920, 1.0f, {1080.0f, 1920.0f}},        // the reference screen
        {720, 1280, 2.0f / 3.0f, {1080.0f, 1920.0f}},  // same aspect, smaller
        {540, 1170, 0.5f, {1080.0f, 2340.0f}},         // a 19.5:9 phone: taller, no bars
        {768, 1024, 0.533333f, {1440.0f, 1920.0f}},    // a tablet: wider
        {1920, 1080, 0.5625f, {3413.3333f, 1920.0f}},  // landscape: wider
        {0, 0, 0.0f, {1080.0f, 1920.0f}},              // minimised window
    };
    for (const FitCase& c : cases) {
        const Canvas::Fit f = Canvas::fitTo(c.width, c.height);
        EXPECT_NEAR(f.scale, c.scale, 1e-5f) << c.width << "x" << c.height;
        EXPECT_EQ(f.offset, glm::vec2(0.0f)) << c.width << "x" << c.height;
        EXPECT_NEAR(f.size.x, c.size.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(f.size.y, c.size.y, 1e-2f) << c.width << "x" << c.height;
        if (c.width > 0) {
            // The canvas reaches every edge of the screen.
            EXPECT_NEAR(f.size.x * f.scale, static_cast<float>(c.width), 1e-2f);
            EXPECT_NEAR(f.size.y * f.scale, static_cast<float>(c.height), 1e-2f);
        }
    }
}

TEST(Canvas, MapsBetweenCanvasUnitsAndScreenPixelsForTheCurrentScreen) {
    engine::EngineOptions options;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    engine::Engine e(options);
    Canvas& canvas = e.createObject("canvas").addComponent<Canvas>();
    // At scale 1080 / 1920 = 0.5625 the reference's far corner lands at 1080 * 0.5625 = 607.5
    // across, not at the right edge, because the canvas itself is about 3413 units wide.
    const glm::vec2 top = canvas.canvasToScreen({1080.0f, 1920.0f});
    EXPECT_FLOAT_EQ(top.x, 607.5f);
    EXPECT_FLOAT_EQ(top.y, 1080.0f);
    const glm::vec2 back = canvas.screenToCanvas(top);
    EXPECT_NEAR(back.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(back.y, 1920.0f, 1e-3f);
    EXPECT_FLOAT_EQ(canvas.screenRect().width, 1920.0f);

    e.screen().setSize(540, 960);  // a resized window takes effect at once
    // Both 540 / 1080 and 960 / 1920 give 0.5. The same component is asked again, so its scale
    // must follow the engine's screen rather than stay as it was when added.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    const engine::UiRect area = canvas.screenRect();
    EXPECT_FLOAT_EQ(area.width, 540.0f);
    EXPECT_FLOAT_EQ(area.height, 960.0f);
}
