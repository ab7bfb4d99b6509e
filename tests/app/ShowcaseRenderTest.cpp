// The showcase as the window draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/showcase/Showcase.hpp"
#include "common/WindowRenderTest.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlassPanel.hpp"
#include "engine/render/SkinnedRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using engine::sdl::Image;

namespace {

// Builds a new showcase for each test and freezes it. A test then draws a frame, changes one thing
// and draws again, so the difference between the two images comes from that change.
class SdlDisplayShowcase : public testing_support::WindowRenderTest {
  protected:
    SdlDisplayShowcase() : WindowRenderTest("showcase", 0) {}
    void SetUp() override {
        WindowRenderTest::SetUp();
        // A return inside the base SetUp leaves only the base, so this check keeps the build below
        // from running after the base has stopped.
        if (SetUpStopped()) return;
        parts = glasswalk::Showcase::build(*eng);
        // Hold everything still: no sliding, no fill loop, no sparkles, no figure in front of the wall.
        parts.mover->setEnabled(false);
        parts.fillTween.kill();
        eng->findByName("Title")->getComponent<engine::ParticleEffect>()->setEnabled(false);
        parts.body->setVisible(false);
    }

    // The image pixel (rows top down) where a world point is seen.
    glm::ivec2 pixelOf(const glm::vec3& world) const {
        const glm::vec3 s = parts.camera->worldToScreenPoint(world);
        // Screen points count y from the bottom and image rows from the top, so y is flipped: a
        // screen y of 0 becomes row kH - 1.
        return {static_cast<int>(std::lround(s.x)), kH - 1 - static_cast<int>(std::lround(s.y))};
    }
    // Largest channel difference over a 5 x 5 patch around `p`.
    static int patchDifference(const Image& a, const Image& b, glm::ivec2 p) {
        int d = 0;
        // Reads two pixels to each side without a bounds check of its own, so the point must lie
        // at least two pixels inside the image.
        for (int y = p.y - 2; y <= p.y + 2; ++y)
            for (int x = p.x - 2; x <= p.x + 2; ++x)
                d = std::max(d, difference(a.pixel(x, y), b.pixel(x, y)));
        return d;
    }

    glasswalk::Showcase::Parts parts;
};

}  // namespace

TEST_F(SdlDisplayShowcase, TheGlassIsSeeThroughInItsCutOutAndTintedElsewhere) {
    const Image with = frame();
    parts.poseWall->setEnabled(false);
    const Image without = frame();
    const glm::mat4& wall = parts.poseWall->transform().worldMatrix();
    auto onWall = [&](float x, float y) { return glm::vec3(wall * glm::vec4(x, y, 0.0f, 1.0f)); };
    // Confirms that the wall's own shape has a hole at the first point and glass at the second,
    // before the pixels there are judged.
    ASSERT_TRUE(parts.poseWall->isOpenAt({0.0f, 1.3f}));
    ASSERT_FALSE(parts.poseWall->isOpenAt({1.5f, 2.4f}));
    // Through the torso's hole: exactly what is behind. On plain glass: tinted.
    EXPECT_LE(patchDifference(with, without, pixelOf(onWall(0.0f, 1.3f))), 6);
    EXPECT_LE(patchDifference(with, without, pixelOf(onWall(0.0f, 0.5f))), 6);  // between the legs
    EXPECT_GE(patchDifference(with, without, pixelOf(onWall(1.5f, 2.4f))), 20);
    EXPECT_GE(patchDifference(with, without, pixelOf(onWall(-1.5f, 0.8f))), 20);
}

TEST_F(SdlDisplayShowcase, TheLabelsTextIsDrawn) {
    const Image with = frame();
    parts.label->setText("");
    const Image without = frame();
    const double share =
        changedShare(with, without, *parts.label->object().getComponent<engine::RectTransform>());
    // The lower bound shows that glyphs were drawn; the upper one rejects a label that fills its
    // rectangle as a solid block.
    EXPECT_GT(share, 0.04);
    EXPECT_LT(share, 0.6);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(SdlDisplayShowcase, TheRadialFillCoversItsShare) {
    const engine::RectTransform& rect = *parts.radialFill->object().getComponent<engine::RectTransform>();
    parts.radialFill->setFillAmount(0.0f);
    const Image empty = frame();
    parts.radialFill->setFillAmount(1.0f);
    const double full = changedShare(frame(), empty, rect);
    // The shares below are divided by this one, so it must be well above zero.
    ASSERT_GT(full, 0.3);
    for (float amount : {0.25f, 0.5f, 0.8f}) {
        parts.radialFill->setFillAmount(amount);
        // Dividing by the full share allows for a picture that doesn't fill its rectangle. If full
        // were 0.8, an amount of 0.25 should change about 0.2 of the rectangle, and 0.152 to 0.248
        // would pass.
        EXPECT_NEAR(changedShare(frame(), empty, rect) / full, amount, 0.06) << amount;
    }
}
