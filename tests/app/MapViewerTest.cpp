/*
 * Builds playable maps as still views and checks what ends up in the engine: camera, light,
 * character, scenery and track. A request names a theme, a level, an asset and an optional value
 * from 0 to 1, and that value sets where the character walks or how far her pose is scrubbed.
 * MapViewer::Build puts its objects into the engine it is given, so tests that compare several
 * views use a separate engine for each. The last test covers requests that fail, which must leave
 * the scene as it was.
 */
#include "app/MapViewer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <vector>

#include "common/TempFolder.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlassPanel.hpp"
#include "engine/render/Light.hpp"

using glasswalk::MapViewer;
using glasswalk::MapViewRequest;

namespace {

class MapViewerTest : public ::testing::Test {
  protected:
    // Leaving out the value asks for the level's own start point, which is not the same as passing
    // 0.
    MapViewer::View View(ThemeMap theme, LevelMap level, std::optional<float> value = std::nullopt,
                         std::string asset = "MapSO") {
        return MapViewer::Build(e, library, MapViewRequest{theme, level, std::move(asset), value});
    }
    // Local rotations of every bone of the shown model, in hierarchy order.
    static void Bones(const engine::SceneObject& o, std::vector<glm::quat>& out) {
        // Goes depth first and adds a bone before its children, so for the same model an index
        // means the same bone in two lists. The rotation of the object passed in is not added.
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            out.push_back(o.child(i).transform().localRotation());
            Bones(o.child(i), out);
        }
    }

    ContentLibrary library;  // outlives the engine's objects
    // Members are destroyed in reverse order, so this must stay below the library for the engine
    // to go first.
    engine::Engine e;
};

TEST_F(MapViewerTest, TheFirstMapIsSeenFromBehindAndAboveTheCharacterDownTheRunway) {
    const MapViewer::View v = View(ThemeMap::Theme_01, LevelMap::Level_01);
    ASSERT_TRUE(v.camera);
    EXPECT_EQ(engine::Camera::main(e), v.camera.get());
    EXPECT_TRUE(v.light);
    ASSERT_TRUE(v.character.root);
    EXPECT_EQ(v.character.root->tag(), CharacterBuilder::kPlayerTag);
    EXPECT_EQ(v.state, PlayerState::WalkState);
    EXPECT_FLOAT_EQ(v.value, 0.5f);
    ASSERT_TRUE(v.scenery.root);
    ASSERT_TRUE(v.track.root);
    ASSERT_FALSE(v.track.sections.empty());

    const glm::vec3 eye = v.camera->transform().position();
    const glm::vec3 her = v.character.root->transform().position();
    // The track runs towards negative z, so behind her means a larger z, and a camera looking down
    // the runway has a forward vector with negative z.
    EXPECT_GT(eye.z, her.z + 2.0f);
    EXPECT_GT(eye.y, 1.84f);
    EXPECT_LT(v.camera->transform().forward().z, -0.5f);
    // She and the first wall, at the start of the track 10 units ahead, are both on screen.
    for (const glm::vec3& p :
         {her + glm::vec3(0.0f, 1.0f, 0.0f), v.track.sections[0].obstacle->transform().position()}) {
        const glm::vec3 vp = v.camera->worldToViewportPoint(p);
        // A positive z means in front of the camera. Without it, a point behind the camera could
        // still give x and y within 0 to 1.
        EXPECT_GT(vp.z, 0.0f);
        EXPECT_GT(vp.x, 0.0f);
        EXPECT_LT(vp.x, 1.0f);
        EXPECT_GT(vp.y, 0.0f);
        EXPECT_LT(vp.y, 1.0f);
    }
    EXPECT_FLOAT_EQ(v.track.sections[0].section->transform().position().z, -10.0f);
}

TEST_F(MapViewerTest, WalkingPutsTheCharacterAtTheXTheValueMapsTo) {
    // The expected x is 2 * value - 1, so 0.25 gives -0.5 and the middle value 0.5 gives 0.
    const struct { float value, x; } cases[] = {{0.0f, -1.0f}, {0.25f, -0.5f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        engine::Engine fresh;
        const MapViewer::View v = MapViewer::Build(
            fresh, library, MapViewRequest{ThemeMap::Theme_01, LevelMap::Level_01, "MapSO", c.value});
        EXPECT_FLOAT_EQ(v.character.root->transform().position().x, c.x) << c.value;
    }
}

TEST_F(MapViewerTest, PosingScrubsThePoseByTheValueAndCutsTheWalls) {
    // MapSO Theme_01 Level_03 poses with Pose_01.
    std::vector<glm::quat> low, high;
    {
        engine::Engine first;
        const MapViewer::View v = MapViewer::Build(
            first, library, MapViewRequest{ThemeMap::Theme_01, LevelMap::Level_03, "MapSO", 0.2f});
        ASSERT_EQ(v.state, PlayerState::PoseState);
        EXPECT_FLOAT_EQ(v.character.root->transform().position().x, 0.0f) << "posing stays in the middle";
        const engine::TimelinePlayer& player = *v.character.first.player;
        // The value is a fraction of the timeline: 0.2 puts the player a fifth of the way through
        // the clip.
        EXPECT_NEAR(player.time(), 0.2 * player.duration(), 1e-6);
        Bones(*v.character.first.root, low);
        for (const BuiltSection& s : v.track.sections)
            if (s.panel) {
                EXPECT_EQ(s.panel->opening(), engine::GlassPanel::Opening::Silhouette) << "wall " << s.index;
                EXPECT_FALSE(s.panel->silhouette().empty()) << "wall " << s.index;
            }
    }
    engine::Engine second;
    const MapViewer::View v = MapViewer::Build(
        second, library, MapViewRequest{ThemeMap::Theme_01, LevelMap::Level_03, "MapSO", 0.8f});
    Bones(*v.character.first.root, high);
    // The loop below indexes both lists with one counter, so a difference in length has to stop
    // the test here.
    ASSERT_EQ(low.size(), high.size());
    std::size_t moved = 0;
    // The dot of two unit quaternions is the cosine of half the angle between them, so 0.999 means
    // a turn of about 5 degrees. The absolute value is needed because q and -q are the same
    // rotation.
    for (std::size_t i = 0; i < low.size(); ++i)
        if (std::abs(glm::dot(low[i], high[i])) < 0.999f) ++moved;
    EXPECT_GT(moved, 0u);
}

TEST_F(MapViewerTest, WithoutAValueTheLevelStartsAtItsStartPoint) {
    EXPECT_FLOAT_EQ(View(ThemeMap::Theme_01, LevelMap::Level_03).value, 0.5f);
    engine::Engine other;
    // MapSO Theme_02 Level_02 poses with Pose_03, which starts earlier.
    const MapViewer::View v =
        MapViewer::Build(other, library, MapViewRequest{ThemeMap::Theme_02, LevelMap::Level_02, "MapSO", {}});
    EXPECT_EQ(v.animation, AnimationName::Pose_03);
    EXPECT_FLOAT_EQ(v.value, 0.4f);
}

TEST_F(MapViewerTest, MissingContentOrABadValueThrowsAndBuildsNothing) {
    engine::LogCapture log;
    const auto empty = testing_support::uniqueTempPath("gw_map_viewer_empty");
    std::filesystem::create_directories(empty);
    ContentLibrary nothing(empty);
    // Gives the scene a root object first, so the counts below are compared with a scene that
    // already holds something.
    e.createObject("Before");
    ASSERT_NE(e.activeScene(), nullptr);
    const std::size_t before = e.activeScene()->rootCount();
    // A plain try block is used because the message is checked too: it has to name the asset that
    // could not be found.
    try {
        MapViewer::Build(e, nothing, MapViewRequest{});
        FAIL() << "built from an empty folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("MapSO"), std::string::npos) << error.what();
    }
    EXPECT_EQ(e.activeScene()->rootCount(), before);
    // NaN needs its own case because it compares false with both ends of the range, so a test for
    // "below 0 or above 1" alone would let it through.
    for (float bad : {-0.01f, 1.5f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(MapViewer::Build(e, library, MapViewRequest{.value = bad}), std::runtime_error) << bad;
    EXPECT_EQ(e.activeScene()->rootCount(), before);
    std::filesystem::remove_all(empty);
}

}  // namespace
