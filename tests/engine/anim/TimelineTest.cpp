/*
 * Covers keyframe assets and the player that applies them to scene objects. The asset tests sample
 * tracks directly and parse JSON, with no engine. The player tests build a small hierarchy and
 * give a player an asset, then either set a time and evaluate or play and run frames, and read the
 * pose back from the transforms. The arm's roll is the main probe: with linear keys it is 90
 * degrees times the time in seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Log.hpp"

using engine::Engine;
using engine::SceneObject;
using engine::TimelineAsset;
using engine::TimelinePlayer;
using engine::WrapMode;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Reduces a rotation to its z angle in degrees, which is enough for the arm because its keys turn
// about z alone.
float rollOf(const glm::quat& q) {
    return engine::Transform::eulerFromQuat(q).z;
}

// An arm turning 0 -> 90 degrees about z over 1 s while it rises by 1.
TimelineAsset armRaise(TimelineAsset::Interpolation mode = TimelineAsset::Interpolation::Linear) {
    TimelineAsset asset(1.0f, mode);
    asset.addEulerKey("Arm", 1.0f, {0, 0, 90});
    asset.addEulerKey("Arm", 0.0f, {0, 0, 0});  // out of order on purpose
    asset.addPositionKey("Arm", 0.0f, {0, 0, 0});
    asset.addPositionKey("Arm", 1.0f, {0, 1, 0});
    return asset;
}

TEST(TimelineAsset, SamplesLinearlyOrSmoothlyAndHoldsItsEnds) {
    const TimelineAsset linear = armRaise();
    const TimelineAsset::Track& arm = *linear.track("Arm");
    EXPECT_NEAR(rollOf(*linear.sampleRotation(arm, 0.5f)), 45.0f, 0.01f);
    EXPECT_NEAR(linear.samplePosition(arm, 0.25f)->y, 0.25f, 1e-5f);
    // Times outside the keys hold the nearest one: 5.0 gives the 90 degrees of the last key, -1.0
    // the height 0 of the first.
    EXPECT_NEAR(rollOf(*linear.sampleRotation(arm, 5.0f)), 90.0f, 0.01f);
    EXPECT_NEAR(linear.samplePosition(arm, -1.0f)->y, 0.0f, 1e-6f);

    const TimelineAsset smooth = armRaise(TimelineAsset::Interpolation::Smooth);
    // smoothstep(0.25) = 0.15625
    EXPECT_NEAR(smooth.samplePosition(*smooth.track("Arm"), 0.25f)->y, 0.15625f, 1e-5f);
    // Smoothstep maps 0.5 to itself, so the halfway angle matches linear; the quarter-second
    // sample above is the one that tells the modes apart.
    EXPECT_NEAR(rollOf(*smooth.sampleRotation(*smooth.track("Arm"), 0.5f)), 45.0f, 0.01f);
}

TEST(TimelineAsset, AKeyAtAnExistingTimeReplacesIt) {
    TimelineAsset asset = armRaise();
    asset.addEulerKey("Arm", 1.0f, {0, 0, 60});
    EXPECT_EQ(asset.track("Arm")->rotations.size(), 2u);
    EXPECT_NEAR(rollOf(*asset.sampleRotation(*asset.track("Arm"), 1.0f)), 60.0f, 0.01f);
}

TEST(TimelineAsset, ReadsJson) {
    std::string error;
    auto asset = TimelineAsset::fromJson(nlohmann::json::parse(R"({
        "duration": 2, "interpolation": "smooth",
        "tracks": [{"bone": "Spine",
                    "rotation": [{"time": 0, "euler": [0, 0, 0]}, {"time": 2, "quat": [0, 0, 0.7071068, 0.7071068]}],
                    "position": [{"time": 1, "value": [0, 3, 0]}]}]})"),
                                         error);
    ASSERT_TRUE(asset) << error;
    EXPECT_FLOAT_EQ(asset->duration(), 2.0f);
    EXPECT_EQ(asset->interpolation(), TimelineAsset::Interpolation::Smooth);
    const TimelineAsset::Track& spine = *asset->track("Spine");
    // z and w are both 0.7071068, the sine and cosine of 45 degrees, which is half of the 90
    // degree turn.
    EXPECT_NEAR(rollOf(*asset->sampleRotation(spine, 2.0f)), 90.0f, 0.01f) << "quat is x, y, z, w";
    // The lone key sits at time 1, and sampling before it returns its value.
    EXPECT_EQ(asset->samplePosition(spine, 0.0f)->y, 3.0f);
}

struct BadJson {
    const char* text;
    const char* field;  // what the error must name
};

class TimelineAssetErrors : public ::testing::TestWithParam<BadJson> {};

TEST_P(TimelineAssetErrors, NameTheField) {
    std::string error;
    // The texts are well-formed JSON, so parse() succeeds and the refusal comes from fromJson,
    // which also fills error.
    EXPECT_FALSE(TimelineAsset::fromJson(nlohmann::json::parse(GetParam().text), error));
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

// Errors carry an indexed path to the culprit. A repeated bone is blamed on the second track, a
// key time of 2 is refused because the duration is 1, and a key with neither euler nor quat is
// named as a whole.
INSTANTIATE_TEST_SUITE_P(
    TimelineAsset, TimelineAssetErrors,
    ::testing::Values(
        BadJson{R"([])", "duration"}, BadJson{R"({"duration": -1, "tracks": []})", "duration"},
        BadJson{R"({"duration": 1})", "tracks"},
        BadJson{R"({"duration": 1, "interpolation": "cubic", "tracks": []})", "interpolation"},
        BadJson{R"({"duration": 1, "tracks": [{"rotation": []}]})", "tracks[0].bone"},
        BadJson{R"({"duration": 1, "tracks": [{"bone": "A"}, {"bone": "A"}]})", "tracks[1].bone"},
        BadJson{R"({"duration": 1, "tracks": [{"bone": "A", "rotation": [{"time": 2, "euler": [0,0,0]}]}]})",
                "tracks[0].rotation[0].time"},
        BadJson{R"({"duration": 1, "tracks": [{"bone": "A", "rotation": [{"time": 0, "euler": [0,0]}]}]})",
                "tracks[0].rotation[0].euler"},
        BadJson{R"({"duration": 1, "tracks": [{"bone": "A", "rotation": [{"time": 0}]}]})",
                "tracks[0].rotation[0]"},
        BadJson{R"({"duration": 1, "tracks": [{"bone": "A", "rotation": [{"time": 0, "quat": [0,0,0,0]}]}]})",
                "tracks[0].rotation[0].quat"},
        BadJson{R"({"duration": 1, "tracks": [{"bone": "A", "position": [{"time": 0, "value": "up"}]}]})",
                "tracks[0].position[0].value"}));

// A character: root > Hips > Arm, with a player on the root.
class TimelinePlayers : public ::testing::Test {
  protected:
    void run(double seconds) {
        const auto frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i)
            e.frame(kFrame);
    }
    float armRoll() const { return rollOf(arm.transform().localRotation()); }

    // Order matters: members are initialised top to bottom, and the objects and the player below
    // are created through e.
    Engine e;
    SceneObject& root = e.createObject("Character");
    SceneObject& hips = root.createChild("Hips");
    SceneObject& arm = hips.createChild("Arm");
    TimelinePlayer& player = root.addComponent<TimelinePlayer>();
    TimelineAsset asset = armRaise();
};

TEST_F(TimelinePlayers, ScrubbingSetsThePoseWithoutPlaying) {
    player.setAsset(&asset);
    EXPECT_DOUBLE_EQ(player.duration(), 1.0);
    player.setTime(0.5);
    player.evaluate();
    EXPECT_NEAR(armRoll(), 45.0f, 0.01f);
    EXPECT_NEAR(arm.transform().localPosition().y, 0.5f, 1e-5f);
    run(0.5);
    EXPECT_FALSE(player.playing());
    EXPECT_DOUBLE_EQ(player.time(), 0.5) << "time stands still while not playing";
}

TEST_F(TimelinePlayers, LoopStartsAgainAndHoldStaysOnTheLastFrame) {
    player.setAsset(&asset);
    player.setWrapMode(WrapMode::Loop);
    player.play();
    run(1.25);
    EXPECT_TRUE(player.playing());
    // 1.25 s wraps past the 1 s duration to 0.25, and a quarter of 90 degrees is 22.5.
    EXPECT_NEAR(player.time(), 0.25, 1e-6);
    EXPECT_NEAR(armRoll(), 22.5f, 0.01f);

    // The mode changes in mid-play. From 0.25 another second would reach 1.25, but Hold clamps to
    // 1.0 and the player still counts as playing.
    player.setWrapMode(WrapMode::Hold);
    run(1);
    EXPECT_TRUE(player.playing());
    EXPECT_DOUBLE_EQ(player.time(), 1.0);
    EXPECT_NEAR(armRoll(), 90.0f, 0.01f);
}

TEST_F(TimelinePlayers, NoneStopsAtTheEndAndReturnsToRest) {
    // A rest angle of 10 differs from the asset's first key of 0, so the final check can tell a
    // return to rest from a mere rewind.
    arm.transform().setLocalEulerAngles({0, 0, 10});
    arm.transform().setLocalPosition({0, 0, 0});
    player.setAsset(&asset);
    player.setWrapMode(WrapMode::None);
    player.play();
    run(0.5);
    EXPECT_NEAR(armRoll(), 45.0f, 0.1f);
    run(0.6);
    EXPECT_FALSE(player.playing());
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    EXPECT_NEAR(armRoll(), 10.0f, 0.01f) << "the last frame is not held";
}

TEST_F(TimelinePlayers, PauseKeepsTimeStopRewindsAndTimeScaleZeroFreezes) {
    player.setAsset(&asset);
    player.play();
    run(0.25);
    player.pause();
    run(0.25);
    EXPECT_NEAR(player.time(), 0.25, 1e-6);
    // play() after pause() carries on from 0.25 instead of rewinding, as the check under a zero
    // time scale confirms.
    player.play();
    e.clock().setTimeScale(0.0f);
    run(0.25);
    EXPECT_NEAR(player.time(), 0.25, 1e-6);
    e.clock().setTimeScale(1.0f);
    player.stop();
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    EXPECT_NEAR(armRoll(), 0.0f, 0.01f);
}

TEST_F(TimelinePlayers, BindsByNameUnderItsRootAndWarnsOnceForMissingBones) {
    engine::LogCapture logs;
    asset.addEulerKey("Tail", 0.0f, {0, 0, 0});
    SceneObject& director = e.createObject("Director");
    TimelinePlayer& remote = director.addComponent<TimelinePlayer>();
    remote.setBindingRoot(&root);
    remote.setAsset(&asset);
    // Three evaluations meet the missing Tail, yet one warning is expected. The last pose is 0.75
    // of 90, or 67.5 degrees.
    for (double t : {0.25, 0.5, 0.75}) {
        remote.setTime(t);
        remote.evaluate();
    }
    EXPECT_NEAR(armRoll(), 67.5f, 0.01f);
    EXPECT_EQ(logs.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.contains("Tail"));
}

TEST_F(TimelinePlayers, ANewAssetPutsTheOldBonesBackAndStartsAtZero) {
    player.setAsset(&asset);
    player.setTime(1.0);
    player.evaluate();
    TimelineAsset hipsOnly(1.0f);
    hipsOnly.addEulerKey("Hips", 0.0f, {0, 30, 0});
    player.setAsset(&hipsOnly);
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    // The arm is back before evaluate() runs, so setAsset itself restores it; hipsOnly has no Arm
    // track that could.
    EXPECT_NEAR(armRoll(), 0.0f, 0.01f);
    player.evaluate();
    EXPECT_NEAR(engine::Transform::eulerFromQuat(hips.transform().localRotation()).y, 30.0f, 0.01f);
}

}  // namespace
