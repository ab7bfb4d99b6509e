#include "Scripts/Map/CharacterOutlineFollower.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/PlayerWorld.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/render/SkinnedRenderer.hpp"

using testing_support::PlayerWorld;
using testing_support::Pose;
using testing_support::SamePose;

namespace {

// The outline and the character show the same animation at the same time, bone for bone.
void ExpectSameAsCharacter(PlayerWorld& w, AnimationName animation, double time) {
    CharacterOutlineFollower& outline = *w.Outline();
    const auto timeline = w.library->AnimationTimeline(w.User(), animation);
    EXPECT_EQ(outline.playableDirector->asset(), timeline.get());
    EXPECT_EQ(w.player->playableDirector->asset(), timeline.get());
    EXPECT_NEAR(outline.playableDirector->time(), time, 1e-6);
    EXPECT_EQ(outline.playableDirector->time(), w.player->playableDirector->time());
    EXPECT_TRUE(
        SamePose(Pose(outline.playableDirector->object()), Pose(w.player->playableDirector->object())));
}

}  // namespace

TEST(CharacterOutlineFollowerTest, IsAGhostWithoutPhysics) {
    PlayerWorld w({AnimationName::Pose_01});
    engine::SceneObject& outline = w.Outline()->object();
    EXPECT_TRUE(outline.getComponentsInChildren<engine::BoxCollider>(true).empty());
    EXPECT_FALSE(outline.getComponent<engine::BlobShadow>()->enabled());
    for (auto* renderer : outline.getComponentsInChildren<engine::SkinnedRenderer>(true))
        EXPECT_EQ(renderer->sharedMaterial(), w.library->Material("materials/Outline"));
}

TEST(CharacterOutlineFollowerTest, ShowsOnlyInPosingLevelsWithTheLevelsPoseAtTheCharactersTime) {
    PlayerWorld w({AnimationName::Walk, AnimationName::Pose_03, AnimationName::Pose_05});
    ASSERT_NE(w.Outline(), nullptr);
    EXPECT_FALSE(w.Outline()->object().activeSelf()) << "the start-up map walks";

    // Straight after the entry, before any frame: the outline's handler ran after the player's, so
    // it has the new level's pose at the new start point (0.4 of Pose_03), not the walk.
    w.Enter(1);
    EXPECT_TRUE(w.Outline()->object().activeSelf());
    ExpectSameAsCharacter(w, AnimationName::Pose_03, 0.8);

    w.drag = 0.3f;
    w.Frames(1);
    ExpectSameAsCharacter(w, AnimationName::Pose_03, 0.6);

    w.drag.reset();
    w.Enter(0);
    EXPECT_FALSE(w.Outline()->object().activeSelf());
    w.Enter(2);
    EXPECT_TRUE(w.Outline()->object().activeSelf());
    ExpectSameAsCharacter(w, AnimationName::Pose_05, 1.0);
    w.drag = 0.9f;
    w.Frames(2);
    ExpectSameAsCharacter(w, AnimationName::Pose_05, 1.8);
}

TEST(CharacterOutlineFollowerTest, ADragValueOfOneHoldsThePosesLastFrame) {
    PlayerWorld w({AnimationName::Pose_04});
    w.Enter(0);
    w.drag = 1.0f;
    w.Frames(60);
    ExpectSameAsCharacter(w, AnimationName::Pose_04, 2.0);
    // The character's pose at 2 s is the pose's last frame (checked in the player's tests), not rest.
    w.Outline()->playableDirector->stop();
    EXPECT_FALSE(
        SamePose(Pose(w.Outline()->playableDirector->object()), Pose(w.player->playableDirector->object())));
}
