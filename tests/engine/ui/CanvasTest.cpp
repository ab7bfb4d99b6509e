/*
 * Checks how the 1080 by 1920 canvas is scaled and centred on a screen, first through the pure
 * calculation and then through a canvas in a running engine.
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
    glm::vec2 offset;
};

}  // namespace

// The smaller of the two ratios wins and the rest is split evenly. At 1920x1080 the scale is 1080
// / 1920 = 0.5625, the canvas is 607.5 pixels wide, and (1920 - 607.5) / 2 = 656.25 is left on
// each side. A screen of zero size must give zeros.
TEST(Canvas, FitsTheReferenceCanvasKeepingItsAspect) {
    const FitCase cases[] = {
        {1080, 1920, 1.0f, {0.0f, 0.0f}},        // the reference screen
        {720, 1280, 2.0f / 3.0f, {0.0f, 0.0f}},  // same aspect, smaller
        {1920, 1080, 0.5625f, {656.25f, 0.0f}},  // landscape: bars left and right
        {1080, 2400, 1.0f, {0.0f, 240.0f}},      // taller phone: bars top and bottom
        {0, 0, 0.0f, {0.0f, 0.0f}},              // minimised window
    };
    for (const FitCase& c : cases) {
        const Canvas::Fit f = Canvas::fitTo(c.width, c.height);
        EXPECT_FLOAT_EQ(f.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(f.offset.x, c.offset.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(f.offset.y, c.offset.y) << c.width << "x" << c.height;
    }
}

TEST(Canvas, MapsBetweenCanvasUnitsAndScreenPixelsForTheCurrentScreen) {
    engine::EngineOptions options;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    engine::Engine e(options);
    Canvas& canvas = e.createObject("canvas").addComponent<Canvas>();
    const glm::vec2 top = canvas.canvasToScreen({1080.0f, 1920.0f});
    // The far corner lies one offset plus the scaled width from the left, 1263.75 pixels.
    EXPECT_FLOAT_EQ(top.x, 656.25f + 607.5f);
    EXPECT_FLOAT_EQ(top.y, 1080.0f);
    const glm::vec2 back = canvas.screenToCanvas(top);
    // Going there and back rounds twice, hence the tolerance.
    EXPECT_NEAR(back.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(back.y, 1920.0f, 1e-3f);

    e.screen().setSize(540, 960);  // a resized window takes effect at once
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    const engine::UiRect area = canvas.screenRect();
    EXPECT_FLOAT_EQ(area.width, 540.0f);
    EXPECT_FLOAT_EQ(area.height, 960.0f);
}
