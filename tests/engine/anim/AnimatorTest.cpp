/*
 * Drives an Animator on a single object with fixed 1/60 s frames and reads the transform in the
 * middle and after the end of clips. The tests cover triggers that replace each other, unknown and
 * inactive triggers, steps in sequence or in parallel, custom tweens and timeline clips. Linear
 * easing is set where an exact midway value is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/Log.hpp"

using engine::Animator;
using engine::AnimatorClip;
using engine::Engine;
using engine::SceneObject;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Animators : public ::testing::Test {
  protected:
    // Rounds to whole frames, so 0.25 s is 15 frames; rounding rather than truncating keeps a
    // quotient just below a whole number from losing one.
    void run(double seconds) {
        const auto frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i)
            e.frame(kFrame);
    }
    float scale() const { return notice.transform().localScale().x; }

    Engine e;
    SceneObject& notice = e.createObject("notice");
    Animator& animator = notice.addComponent<Animator>();
};

TEST_F(Animators, ATriggerPlaysItsClipAndAnotherTriggerTakesOver) {
    animator.addClip("show", AnimatorClip::show(0.3f));
    animator.addClip("hide", AnimatorClip::hide(0.2f));
    animator.setTrigger("show");
    EXPECT_TRUE(animator.playing());
    run(0.2);
    EXPECT_GT(scale(), 1.0f) << "the pop overshoots on its way to 1";
    animator.setTrigger("hide");
    EXPECT_EQ(animator.lastTrigger(), "hide");
    // Long enough for the hide's 0.2 s and for the 0.1 s the interrupted show still had left.
    run(0.3);
    EXPECT_NEAR(scale(), 0.0f, 1e-5f) << "the show was stopped, not finished after the hide";
    EXPECT_FALSE(animator.playing());
    animator.setTrigger("show");
    run(0.35);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(Animators, AnUnknownTriggerWarnsAndChangesNothing) {
    engine::LogCapture logs;
    animator.addClip("show", AnimatorClip::show());
    // Misspelt on purpose: no clip has this name, and the warning must quote it.
    animator.setTrigger("shwo");
    EXPECT_FALSE(animator.playing());
    EXPECT_EQ(logs.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.contains("shwo"));
}

TEST_F(Animators, DisablingStopsTheClipAndAnInactiveAnimatorIgnoresTriggers) {
    engine::LogCapture logs;
    animator.addClip("show", AnimatorClip::show(0.3f));
    animator.setTrigger("show");
    run(0.1);
    // Taken mid-clip: disabling must freeze the scale here, neither resetting nor completing it,
    // so the later comparison is exact.
    const float stoppedAt = scale();
    notice.setActive(false);
    EXPECT_FALSE(animator.playing());
    run(0.3);
    EXPECT_EQ(scale(), stoppedAt);
    animator.setTrigger("show");
    EXPECT_FALSE(animator.playing());
}

TEST_F(Animators, StepsRunInTurnOrTogether) {
    AnimatorClip clip;
    AnimatorClip::Step grow;
    // No property is set, so the step uses the default one, which the checks below read as the
    // scale.
    grow.to = glm::vec3(2.0f);
    grow.duration = 0.5f;
    grow.easing = engine::Easing::Linear;
    AnimatorClip::Step lift;
    lift.property = AnimatorClip::Property::LocalPosition;
    lift.to = {0, 1, 0};
    lift.duration = 1.0f;
    lift.easing = engine::Easing::Linear;
    AnimatorClip::Step spin;
    spin.property = AnimatorClip::Property::LocalRotation;
    spin.to = {0, 0, 720};
    // 720 degrees ends at the starting orientation, so the turn has to be followed in full rather
    // than by the shortest way.
    spin.rotateMode = engine::RotateMode::FullTurn;
    spin.duration = 1.0f;
    spin.easing = engine::Easing::Linear;
    // Starts together with lift instead of after it: grow takes 0 to 0.5 s, then lift and spin
    // share 0.5 to 1.5 s.
    spin.withPrevious = true;
    clip.steps = {grow, lift, spin};
    animator.addClip("celebrate", clip);
    animator.setTrigger("celebrate");
    // Halfway through grow the scale is 1 + 0.5 = 1.5, and lift has not begun.
    run(0.25);
    EXPECT_NEAR(scale(), 1.5f, 1e-3f);
    EXPECT_EQ(notice.transform().localPosition().y, 0.0f);
    run(0.5);  // a quarter into lift and spin
    EXPECT_NEAR(notice.transform().localPosition().y, 0.25f, 1e-3f);
    EXPECT_NEAR(notice.transform().localEulerAngles().z, 180.0f, 0.1f);
}

TEST_F(Animators, CustomStepsAnimateWhatTheTransformDoesNotHold) {
    glm::vec4 colour{1, 1, 1, 0};
    AnimatorClip clip;
    AnimatorClip::Step fade;
    fade.easing = engine::Easing::Linear;
    // The step plays the tween returned here. It reads and writes the local colour by reference,
    // so colour must outlive the playback; alpha goes from 0 to 1 in 0.5 s, giving 0.5 at 0.25 s.
    fade.custom = [&colour](engine::TweenManager& tweens, SceneObject&) {
        return tweens.alpha([&colour] { return colour; }, [&colour](const glm::vec4& c) { colour = c; }, 1.0f,
                            0.5f);
    };
    clip.steps = {fade};
    animator.addClip("play", clip);
    animator.setTrigger("play");
    run(0.25);
    EXPECT_NEAR(colour.w, 0.5f, 1e-3f);
}

TEST_F(Animators, ATimelineClipPlaysOnceOnTheBonesAndHoldsItsLastPose) {
    SceneObject& sleeve = notice.createChild("Sleeve");
    engine::TimelineAsset twirl(0.5f);
    // The key's name selects the child object to turn.
    twirl.addEulerKey("Sleeve", 0.0f, {0, 0, 0});
    twirl.addEulerKey("Sleeve", 0.5f, {0, 90, 0});
    AnimatorClip clip;
    // The clip holds a pointer, so twirl must stay alive while it plays.
    clip.timeline = &twirl;
    animator.addClip("Change_Cloth", clip);
    animator.setTrigger("Change_Cloth");
    run(0.25);
    EXPECT_NEAR(engine::Transform::eulerFromQuat(sleeve.transform().localRotation()).y, 45.0f, 0.1f);
    // Reaches 0.75 s, past the 0.5 s end: a looping clip would have left 90 degrees again.
    run(0.5);
    EXPECT_FALSE(animator.playing());
    EXPECT_NEAR(engine::Transform::eulerFromQuat(sleeve.transform().localRotation()).y, 90.0f, 0.1f);
}

}  // namespace
