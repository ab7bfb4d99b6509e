/*
 * Drives tween sequences through a real Engine at 60 frames a second and checks their order,
 * values and lifetime. Tests build tweens with step(), hand them to a sequence from the tween
 * manager and advance time with run(). They then compare the shared log and the floats that the
 * tweens write. A tween has to be placed before it or the sequence has started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/Log.hpp"

using engine::Easing;
using engine::Engine;
using engine::SceneObject;
using engine::SequenceHandle;
using engine::TweenHandle;
using Steps = std::vector<std::string>;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Sequences : public ::testing::Test {
  protected:
    void run(double seconds) {
        // Rounding instead of truncating keeps a quotient such as 14.999 from losing a frame: 0.25
        // s is 15 frames.
        const auto frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i)
            e.frame(kFrame);
    }
    // A linear tween of `value` that notes its start and completion in the log.
    TweenHandle step(const std::string& name, float& value, float end, float duration) {
        // The lambdas hold a reference to value, so the float must outlive the frames that play
        // this tween.
        return e.tweens()
            .animate<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end,
                            duration)
            .easing(Easing::Linear)
            .onBegin([this, name] { log.push_back(name + " start"); })
            .onDone([this, name] { log.push_back(name + " done"); });
    }

    Engine e;
    Steps log;
    float a = 0, b = 0, c = 0;
};

// a fills 0 to 0.5 s, b 0.5 to 1.0 and c 0.5 to 0.75, since alongside shares the start of the step
// before it. The wait runs to 1.5, where the call fires, and that gives the duration of 1.5.
TEST_F(Sequences, ThenRunsInTurnAlongsideRunsTogetherAndWaitPauses) {
    SequenceHandle seq = e.tweens().sequence();
    seq.then(step("a", a, 1, 0.5f))
        .then(step("b", b, 1, 0.5f))
        .alongside(step("c", c, 1, 0.25f))
        .wait(0.5f)
        .thenCall([this] { log.push_back("call"); });
    seq.onDone([this] { log.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(seq.duration(), 1.5f);

    run(0.25);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.0f) << "b waits for a";
    run(0.5);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_NEAR(c, 1.0f, 1e-3f) << "c started with b and is shorter";
    run(0.5);
    EXPECT_EQ(log, (Steps{"a start", "a done", "b start", "c start", "c done", "b done"}))
        << "the interval waits";
    run(0.3);
    EXPECT_EQ(
        log, (Steps{"a start", "a done", "b start", "c start", "c done", "b done", "call", "sequence done"}));
    EXPECT_FALSE(seq.active());
}

TEST_F(Sequences, RestartLoopsReturnEveryTweenToItsStartValue) {
    // A hint: the hand fades in, slides, fades out, endlessly after a delay; each loop starts over.
    float alpha = 0, x = 0;
    int fadeIns = 0;
    SequenceHandle seq = e.tweens().sequence();
    seq.then(step("in", alpha, 1, 0.5f).onDone([&] { ++fadeIns; }))
        .then(step("slide", x, 1, 0.5f))
        .then(step("out", alpha, 0, 0.5f));
    // One loop lasts 1.5 s and the delay comes once, before the first loop, so 0.75 s of frames is
    // 0.25 s of play.
    seq.cycles(-1).startDelay(0.5f);

    run(0.75);
    EXPECT_NEAR(alpha, 0.5f, 1e-3f);
    run(1.5);  // 1.75 s into the sequence: the second loop, halfway through its fade-in
    EXPECT_NEAR(alpha, 0.5f, 1e-3f) << "the fade-in starts again from 0, not from where the fade-out left it";
    EXPECT_FLOAT_EQ(x, 0.0f) << "the slide, not yet reached in this loop, is back at its start";
    EXPECT_EQ(fadeIns, 1);
    run(0.5);
    EXPECT_EQ(fadeIns, 2) << "completion callbacks of a sequence's tweens run on every loop";
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_TRUE(seq.active());
}

TEST_F(Sequences, KillingASequenceStopsItsTweensAndFinishingEndsThem) {
    SequenceHandle killed = e.tweens().sequence();
    TweenHandle inside = step("a", a, 1, 1.0f);
    killed.then(inside);
    SequenceHandle completed = e.tweens().sequence();
    completed.then(step("b", b, 1, 1.0f)).then(step("c", c, 2, 1.0f));
    run(0.5);
    killed.kill();
    // b is halfway and c has not begun, yet finish() takes both to their end values.
    completed.finish();
    EXPECT_FALSE(inside.active());
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 2.0f);
    run(1);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(e.tweens().activeCount(), 0);
}

TEST_F(Sequences, KillByOwnerTakesASequenceWithItsOwner) {
    SceneObject& panel = e.createObject("panel");
    SequenceHandle seq = e.tweens().sequence();
    seq.then(step("a", a, 1, 1.0f)).owner(panel);
    // The result is 1 because the sequence counts as one, without its inner tween.
    EXPECT_EQ(e.tweens().kill(panel), 1);
    EXPECT_FALSE(seq.active());
}

TEST_F(Sequences, AnEndlessTweenPlacedInASequencePlaysOnce) {
    engine::LogCapture logs;
    SequenceHandle seq = e.tweens().sequence();
    seq.then(step("a", a, 1, 0.5f).cycles(-1)).then(step("b", b, 1, 0.5f));
    EXPECT_EQ(logs.count(engine::LogLevel::Warning), 1u);
    // The endless tween counts as one pass of 0.5 s, so b gets its turn and the sequence has an
    // end.
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    run(1.1);
    EXPECT_EQ(log, (Steps{"a start", "a done", "b start", "b done"}));
    EXPECT_FALSE(seq.active());
}

TEST_F(Sequences, AStartedSequenceOrAStartedTweenIsRefused) {
    engine::LogCapture logs;
    SequenceHandle seq = e.tweens().sequence();
    seq.then(step("a", a, 1, 1.0f));
    TweenHandle running = step("b", b, 1, 1.0f);
    run(0.1);
    // Two refusals follow, with one warning apiece: adding to a sequence under way, then adding a
    // running tween to a new sequence. The durations show that neither was added.
    seq.then(step("late", c, 1, 1.0f));
    SequenceHandle other = e.tweens().sequence();
    other.then(running);
    EXPECT_EQ(logs.count(engine::LogLevel::Warning), 2u);
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    EXPECT_FLOAT_EQ(other.duration(), 0.0f);
}

}  // namespace
