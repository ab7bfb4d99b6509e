/*
 * Checks the user asset's clamped input value and its lookup of the current animation by name. The
 * lookup gives a null pointer for a missing entry and stays silent; the state query is the one
 * that logs an error and falls back to WalkState.
 */
#include <gtest/gtest.h>

#include "Scripts/DataAssets/UserSO.hpp"
#include "engine/core/Log.hpp"

namespace {

// Fills the two fields the tests look up by; asset is an extra label that tells entries of one
// name apart.
AnimationAsset Entry(AnimationName name, PlayerState state, std::string asset = "") {
    AnimationAsset a;
    a.aniName = name;
    a.state = state;
    a.asset = std::move(asset);
    return a;
}

TEST(UserSO, SetInputValueKeepsTheDragValueWithinZeroToOne) {
    struct Case {
        float in, stored;
    };
    UserSO user;
    for (const Case& c :
         {Case{-0.2f, 0.0f}, Case{1.7f, 1.0f}, Case{0.4f, 0.4f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        user.SetInputValue(c.in);
        EXPECT_EQ(user.valueInput, c.stored) << c.in;
    }
    user.ResetInputValue();
    EXPECT_EQ(user.valueInput, 0.0f);
}

TEST(UserSO, CurrentAnimationIsTheFirstEntryOfItsName) {
    UserSO user;
    // Two entries share Pose_02 but differ in state, so the state also shows which one was taken:
    // PoseState comes from position 1, WalkState would mean position 2.
    user.animationList = {Entry(AnimationName::Walk, PlayerState::WalkState),
                          Entry(AnimationName::Pose_02, PlayerState::PoseState, "first"),
                          Entry(AnimationName::Pose_02, PlayerState::WalkState, "second")};
    user.animationName = AnimationName::Pose_02;
    EXPECT_EQ(user.GetCurrentAnimationAsset(), &user.animationList[1]);
    EXPECT_EQ(user.GetPlayerCurrentState(), PlayerState::PoseState);

    user.animationName = AnimationName::Walk;
    EXPECT_EQ(user.GetCurrentAnimationAsset(), &user.animationList[0]);
    EXPECT_EQ(user.GetPlayerCurrentState(), PlayerState::WalkState);
}

TEST(UserSO, AMissingEntryIsAContentErrorThatNamesTheAnimation) {
    engine::LogCapture log;
    UserSO user;
    user.animationList = {Entry(AnimationName::Pose_02, PlayerState::PoseState)};
    user.animationName = AnimationName::Pose_04;
    EXPECT_EQ(user.GetCurrentAnimationAsset(), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << "the lookup alone is not an error";

    EXPECT_EQ(user.GetPlayerCurrentState(), PlayerState::WalkState);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("Pose_04"));
}

}  // namespace
