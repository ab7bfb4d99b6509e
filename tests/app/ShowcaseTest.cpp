/*
 * Builds the showcase scene on a real engine and checks it through the handles that
 * Showcase::build returns in Parts. A fixture makes a fresh engine for each test, subscribes to
 * its started sounds, builds the scene, and then advances it in fixed steps. Timing expectations
 * are therefore plain arithmetic on frame counts, and tests about layout need no frames at all.
 */
#include "app/showcase/Showcase.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/RecordingMixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlassPanel.hpp"
#include "engine/render/RenderModel.hpp"
#include "engine/render/SkinnedRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Overlay.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/Text.hpp"

using glasswalk::Showcase;

namespace {

class ShowcaseTest : public testing::Test {
  protected:
    void SetUp() override {
        // The mixer and the listener go in before the build, so a sound started while the scene is
        // being made would be recorded too.
        eng->audio().setMixer(std::make_unique<engine::RecordingMixer>());
        eng->audio().soundStarted.add([this](const std::string& name, bool) { sounds.push_back(name); });
        parts = Showcase::build(*eng);
    }
    // Each frame is a sixtieth of a simulated second whatever the machine's speed, so run(30) is
    // half a second.
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            eng->frame(1.0 / 60);
    }

    // Declared ahead of the engine, so it already captures while the engine is constructed and is
    // destroyed after it.
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataDir = testing_support::uniqueTempPath("gw_showcase_test"), .seed = 7});
    Showcase::Parts parts;
    std::vector<std::string> sounds;
};

}  // namespace

TEST_F(ShowcaseTest, TheMainCameraLooksDownTheRunwayFromBehindAndAboveTheFigure) {
    ASSERT_TRUE(parts.camera);
    EXPECT_EQ(engine::Camera::main(*eng), parts.camera.get());
    const glm::vec3 eye = parts.camera->transform().position();
    const glm::vec3 figure = parts.figure->transform().position();
    EXPECT_GT(eye.z, figure.z);
    EXPECT_GT(eye.y, 1.8f);
    // The track slides toward positive z, so a camera behind the figure has the larger z and faces
    // negative z.
    EXPECT_LT(parts.camera->transform().forward().z, -0.5f);
    // Both walls and the figure are in view.
    for (const glm::vec3 p :
         {glm::vec3(parts.poseWall->transform().position() + glm::vec3(0, 1, 0)),
          glm::vec3(parts.walkWall->transform().position() + glm::vec3(0, 1, 0)), figure}) {
        // Viewport x and y run from 0 to 1 across the picture, and a positive z means the point is
        // in front of the camera.
        const glm::vec3 v = parts.camera->worldToViewportPoint(p);
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0) << v.x << "," << v.y << "," << v.z;
    }
    EXPECT_TRUE(eng->renderModel().mainLight());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(ShowcaseTest, ThePoseWallIsCutToTheFiguresSilhouetteAndTheOtherHasADoorway) {
    ASSERT_EQ(parts.poseWall->opening(), engine::GlassPanel::Opening::Silhouette);
    EXPECT_EQ(parts.poseWall->silhouette().size(), parts.body->limbs().size());
    // The figure, carried to the wall along its normal, fits: every limb's ends are in the hole.
    for (const engine::LimbPose& limb : parts.body->posedLimbs()) {
        for (glm::vec3 p : {limb.start, limb.end}) {
            // Overwriting only z carries the limb's end straight onto the wall's plane, keeping
            // the x and y that the hole must match.
            p.z = parts.poseWall->transform().position().z;
            EXPECT_TRUE(parts.poseWall->isOpenAtWorld(p)) << p.x << "," << p.y;
        }
    }
    EXPECT_FALSE(parts.poseWall->isOpenAt({1.5f, 2.4f}));
    EXPECT_FALSE(parts.poseWall->isOpenAt({-1.5f, 0.5f}));

    ASSERT_EQ(parts.walkWall->opening(), engine::GlassPanel::Opening::Rect);
    // The same height is open on one side and closed at the mirrored x, so the doorway is off
    // centre.
    EXPECT_TRUE(parts.walkWall->isOpenAt({0.95f, 1.0f}));
    EXPECT_FALSE(parts.walkWall->isOpenAt({-0.95f, 1.0f}));
}

TEST_F(ShowcaseTest, TheButtonClicksAndChangesTheLabel) {
    EXPECT_EQ(parts.label->text(), "Strike a pose!");
    parts.button->press();
    parts.button->press();
    EXPECT_EQ(parts.label->text(), "Pose 2!");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ui_menu_button_click_05"), 2);
}

TEST_F(ShowcaseTest, TheTrackSlidesWrapsAndACoinPassingTheFigureBursts) {
    const float start = parts.poseWall->transform().position().z;
    run(30);
    // 30 frames are 0.5 s, hence half of the speed per second.
    EXPECT_NEAR(parts.poseWall->transform().position().z - start, Showcase::kSlideSpeed * 0.5f, 0.05f);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(parts.burst->particleCount(), 0u);
    run(12);  // the first coin starts 1.5 m out: it passes at 0.6 s
    EXPECT_GT(parts.burst->particleCount(), 0u);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "coin_collect_04"), 1);
    // 642 frames, or 10.7 s, have now passed in all, time for pieces to wrap.
    run(600);
    for (std::size_t i = 0; i < parts.track->childCount(); ++i) {
        const float z = parts.track->child(i).transform().localPosition().z;
        // The allowed range is half open: a piece may sit exactly at kWrapZ, but not a full loop
        // behind it, which would be the same place on the track.
        EXPECT_LE(z, Showcase::kWrapZ);
        EXPECT_GT(z, Showcase::kWrapZ - Showcase::kLoopLength);
    }
}

TEST_F(ShowcaseTest, TheRadialFillLoopsAndTheOverlayShowsTheFrameRate) {
    ASSERT_EQ(parts.radialFill->fillMethod(), engine::Image::FillMethod::Radial360);
    run(75);  // half of the 2.5 s cycle
    EXPECT_NEAR(parts.radialFill->fillAmount(), 0.5f, 0.03f);
    // 165 frames are 2.75 s, which is 0.25 s into the second cycle, so the fill should be near
    // 0.1.
    run(90);  // past the end: round again
    EXPECT_LT(parts.radialFill->fillAmount(), 0.5f);
    const auto& labels = eng->overlay().labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "60 fps");
}
