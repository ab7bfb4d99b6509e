/*
 * Checks the Extensions helpers: the number and text functions against tables of expected results,
 * the tag search on a small object tree, and the image fills and the float tween on a real engine.
 * Engine time moves only when a test calls frame, so a test decides exactly how much of an
 * animation has run. The fill tests share a fixture that owns the engine and one image; the other
 * tests build what they need themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Scripts/System/Extensions.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"

namespace {

// One step of the hand-driven loop: 0.5 s of animation is 30 calls of frame.
constexpr double kFrame = 1.0 / 60.0;

TEST(Extensions, ScaleValueMapsLinearlyWithoutLimiting) {
    struct Case {
        float value, oldMin, oldMax, newMin, newMax, expected;
    };
    const Case cases[] = {
        {0.55f, -0.15f, 0.55f, 0.0f, 1.0f, 1.0f},
        {0.75f, 0.0f, 1.0f, -1.0f, 1.0f, 0.5f},
        {1.2f, 0.0f, 1.0f, 0.0f, 2.0f, 2.4f},
        {-0.5f, 0.0f, 1.0f, 0.0f, 10.0f, -5.0f},
        // Single precision in the written order: in double, or dividing first, this is -0.670000076
        // or -0.670000017.
        {1.54f, 0.76f, 0.5f, 0.59f, 1.01f, -0.670000136f},
    };
    // Compared exactly, without a tolerance, so the order of the float operations counts. For
    // example 0.75 from 0..1 onto -1..1 is 0.75 * 2 / 1 - 1 = 0.5, and 1.2 onto 0..2 stays at 2.4
    // instead of stopping at 2.
    for (const Case& c : cases)
        EXPECT_EQ(Extensions::ScaleValue(c.value, c.oldMin, c.oldMax, c.newMin, c.newMax), c.expected)
            << c.value << " from " << c.oldMin << ".." << c.oldMax << " onto " << c.newMin << ".."
            << c.newMax;
}

TEST(Extensions, DifficultyCurves) {
    struct Case {
        float timer, seconds, percent;
    };
    // The result is timer / seconds held within 0..1: 5 / 10 gives 0.5, -1 is raised to 0 and 20 /
    // 10 is cut to 1.
    for (const Case& c : {Case{5, 10, 0.5f}, Case{-1, 10, 0}, Case{20, 10, 1}, Case{0, 10, 0}})
        EXPECT_EQ(Extensions::GetDifficultyPercent(c.timer, c.seconds), c.percent) << c.timer;
    // Half of the time gives half of the way: 2 + (4 - 2) * 0.5 = 3.
    EXPECT_EQ(Extensions::ValueIncreaseOverTime(2, 4, 5, 10), 3.0f);
    EXPECT_EQ(Extensions::ValueIncreaseOverTime(2, 4, 30, 10), 4.0f);
    // The range may also fall; a negative timer counts as 0 percent and so yields the start value
    // 4.
    EXPECT_EQ(Extensions::ValueIncreaseOverTime(4, 2, -3, 10), 4.0f);
}

TEST(Extensions, ConvertStringToIntReadsDecimalIntegersAndLogsAnythingElse) {
    struct Case {
        const char* text;
        std::int32_t value;
        bool valid;
    };
    // Both ends of the 32-bit range are accepted, while 2147483648, one past the top, is refused
    // instead of wrapping round.
    const Case cases[] = {
        {"42", 42, true},
        {"-7", -7, true},
        {"+5", 5, true},
        {"0", 0, true},
        {"2147483647", std::numeric_limits<std::int32_t>::max(), true},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), true},
        {"", 0, false},
        {"abc", 0, false},
        {"12a", 0, false},
        {"2147483648", 0, false},
        {"4.5", 0, false},
        {" 42", 0, false},
        {"+-1", 0, false},
        {"-", 0, false},
        {"0x10", 0, false},
    };
    for (const Case& c : cases) {
        // A new capture for each case. A refused text yields 0, the same as the valid "0", so the
        // logged error is what tells the two apart.
        engine::LogCapture log;
        EXPECT_EQ(Extensions::ConvertStringToInt(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(log.count(engine::LogLevel::Error), c.valid ? 0u : 1u) << '"' << c.text << '"';
    }
}

TEST(Extensions, FindObjectsWithTagIsDepthFirstPreOrderWithoutTheParent) {
    engine::Engine e;
    engine::SceneObject& parent = e.createObject("parent");
    parent.setTag("Money");  // never part of its own result
    engine::SceneObject& a = parent.createChild("A");
    engine::SceneObject& a1 = a.createChild("A1");
    a1.setTag("Money");
    engine::SceneObject& a1a = a1.createChild("A1a");
    a1a.setTag("Money");
    engine::SceneObject& b = parent.createChild("B");
    b.setTag("Money");
    b.setActive(false);                       // inactive objects count
    parent.createChild("C").setTag("money");  // the tag is case-sensitive

    // A has no tag, yet its subtree is searched. A1 comes before its own child A1a, and B follows
    // once the branch of A is finished.
    EXPECT_EQ(Extensions::FindObjectsWithTag(parent.transform(), "Money"),
              (std::vector<engine::SceneObject*>{&a1, &a1a, &b}));
    EXPECT_TRUE(Extensions::FindObjectsWithTag(parent.transform(), "Obs_Wood").empty());
    // A1a carries the tag but has no children, so a search from it finds nothing.
    EXPECT_TRUE(Extensions::FindObjectsWithTag(a1a.transform(), "Money").empty());
}

// An image and the frame loop, for the fill animations.
class ExtensionsFill : public ::testing::Test {
  protected:
    // Declared before image, whose initializer creates its object in this engine.
    engine::Engine e;
    engine::Image& image = e.createObject("circle").addComponent<engine::Image>();

    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose one when the
        // division lands just below a whole number.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            e.frame(kFrame);
    }
};

TEST_F(ExtensionsFill, FillUpStartsAtZeroAndEasesInAndOutToOne) {
    // A start value other than 0, so the zero read below can only come from FillUpImage.
    image.setFillAmount(0.7f);
    Extensions::FillUpImage(image, 2.0f);
    EXPECT_EQ(image.fillAmount(), 0.0f) << "set at once, before the first frame";
    Run(0.5);
    // Ease-in-out-sine at a quarter: (1 - cos(pi / 4)) / 2, not 0.25 (linear) or 0.125 (quadratic).
    EXPECT_NEAR(image.fillAmount(), 0.1464f, 0.003f);
    Run(0.5);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 0.003f);
    Run(1.0);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    EXPECT_EQ(e.tweens().activeCount(), 0);
}

TEST_F(ExtensionsFill, FillDownRunsTheUpdateActionEveryStepAndTheCompletionOnce) {
    int steps = 0, completions = 0, stepAtSixtyPercent = -1;
    // The callbacks refer to locals of this test, so the drain must end before the test does; the
    // six seconds run below outlast its five.
    Extensions::FillDownImage(
        image, 5.0f,
        [&] {
            ++steps;
            if (stepAtSixtyPercent < 0 && image.fillAmount() <= 0.6f) stepAtSixtyPercent = steps;
        },
        [&] {
            ++completions;
            EXPECT_EQ(image.fillAmount(), 0.0f);
        });
    EXPECT_EQ(image.fillAmount(), 1.0f);
    Run(6.0);
    EXPECT_EQ(completions, 1);
    // Five seconds at sixty frames are 300 steps, give or take the first and last.
    EXPECT_NEAR(steps, 300, 2);
    // The lose screen shows its no-thanks button here: about 2.2 s into the drain.
    EXPECT_NEAR(stepAtSixtyPercent * kFrame, std::acos(0.2) / M_PI * 5.0, 2 * kFrame);
}

TEST_F(ExtensionsFill, TheFillStopsWithItsImage) {
    int completions = 0;
    Extensions::FillUpImage(image, 1.0f, {}, [&] { ++completions; });
    Run(0.5);
    e.destroy(image.object());
    // By now 1.5 s have passed for a fill of 1 s, so a surviving tween would have called its
    // completion.
    Run(1.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(e.tweens().activeCount(), 0);
}

TEST(Extensions, TweenFloatValueRunsForItsDuration) {
    engine::Engine e;
    const engine::TweenHandle tween = Extensions::TweenFloatValue(e.tweens(), 3.0f, 8.0f, 1.0f);
    for (int i = 0; i < 30; ++i)
        e.frame(kFrame);
    EXPECT_TRUE(tween.active());
    // Together 62 frames, two more than the 60 of one second, which leaves room for rounding in
    // the summed time.
    for (int i = 0; i < 32; ++i)
        e.frame(kFrame);
    EXPECT_FALSE(tween.active());
}

}  // namespace
