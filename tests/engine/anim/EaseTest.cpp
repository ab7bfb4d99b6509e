/*
 * Checks the ease curves as plain functions of progress, with no engine running. A table of points
 * pins exact curve values, a loop checks both ends of the listed curves, and a fine scan measures
 * how far OutBack overshoots.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Ease.hpp"

using engine::Ease;
using engine::evaluateEase;

namespace {

// The fields run ease, amount, x, while evaluateEase takes x before amount. Both are floats, so a
// swap would still compile.
struct EasePoint {
    Ease ease;
    float amount;
    float x;
    float expected;
};

class EaseCheckpoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseCheckpoints, MatchesTheFormula) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(evaluateEase(p.ease, p.x, p.amount), p.expected, 1e-5f);
}

constexpr float kDef = engine::kEaseDefaultAmount;

// OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. InBack at 0.5 is 1 minus OutBack at 0.5, so it dips
// below 0.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseCheckpoints,
    ::testing::Values(
        EasePoint{Ease::Linear, kDef, 0.25f, 0.25f}, EasePoint{Ease::OutQuad, kDef, 0.25f, 0.4375f},
        EasePoint{Ease::OutQuad, kDef, 0.5f, 0.75f}, EasePoint{Ease::InQuad, kDef, 0.5f, 0.25f},
        EasePoint{Ease::InOutQuad, kDef, 0.75f, 0.875f}, EasePoint{Ease::InOutSine, kDef, 0.25f, 0.1464466f},
        EasePoint{Ease::InOutSine, kDef, 0.5f, 0.5f}, EasePoint{Ease::OutSine, kDef, 0.5f, 0.7071068f},
        EasePoint{Ease::OutBack, kDef, 0.5f, 1.0876975f}, EasePoint{Ease::OutBack, kDef, 1.0f, 1.0f},
        EasePoint{Ease::InBack, kDef, 0.5f, -0.0876975f},
        // Flash: one flash is Linear; two rise and fall back; three end up high.
        EasePoint{Ease::Flash, kDef, 0.3f, 0.3f}, EasePoint{Ease::Flash, 2, 0.25f, 0.5f},
        EasePoint{Ease::Flash, 2, 0.5f, 1.0f}, EasePoint{Ease::Flash, 2, 0.75f, 0.5f},
        EasePoint{Ease::Flash, 2, 1.0f, 0.0f}, EasePoint{Ease::Flash, 3, 1.0f, 1.0f},
        EasePoint{Ease::Flash, 3, 0.5f, 0.5f}, EasePoint{Ease::Flash, 3, 0.0f, 0.0f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine, Ease::OutSine,
                   Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::Flash}) {
        EXPECT_NEAR(evaluateEase(e, 0.0f), 0.0f, 1e-6f) << static_cast<int>(e);
        // Flash ends at 1 here because the default amount is one flash; two flashes would end at
        // 0.
        EXPECT_NEAR(evaluateEase(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
    }
}

TEST(Ease, OutBackPeaksNearOnePointOne) {
    float peak = 0;
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, evaluateEase(Ease::OutBack, static_cast<float>(i) / 1000));
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);
}

}  // namespace
