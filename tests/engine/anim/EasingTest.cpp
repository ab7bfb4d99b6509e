/*
 * Exercises the easing function directly, with no engine or frames: tabled values for single
 * points, the two end values of the listed curves, and the height of OutBack's overshoot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Easing.hpp"

using engine::Easing;
using engine::evaluateEasing;

namespace {

struct EasingPoint {
    Easing curve;
    float amount;
    float x;
    float expected;
};

class EasingCheckpoints : public ::testing::TestWithParam<EasingPoint> {};

TEST_P(EasingCheckpoints, MatchesTheFormula) {
    const EasingPoint& p = GetParam();
    // The struct holds amount before x, but the call wants x first. The 1e-5 tolerance suits table
    // values written to seven decimals.
    EXPECT_NEAR(evaluateEasing(p.curve, p.x, p.amount), p.expected, 1e-5f);
}

constexpr float kDef = engine::kEasingDefaultAmount;

// Flash with amount 3 at 0.5 is 1.5 flashes in: the first rise is over and the fall after it is
// halfway down, hence 0.5.
INSTANTIATE_TEST_SUITE_P(
    Easing, EasingCheckpoints,
    ::testing::Values(
        EasingPoint{Easing::Linear, kDef, 0.25f, 0.25f}, EasingPoint{Easing::OutQuad, kDef, 0.25f, 0.4375f},
        EasingPoint{Easing::OutQuad, kDef, 0.5f, 0.75f}, EasingPoint{Easing::InQuad, kDef, 0.5f, 0.25f},
        EasingPoint{Easing::InOutQuad, kDef, 0.75f, 0.875f},
        EasingPoint{Easing::InOutSine, kDef, 0.25f, 0.1464466f},
        EasingPoint{Easing::InOutSine, kDef, 0.5f, 0.5f},
        EasingPoint{Easing::OutSine, kDef, 0.5f, 0.7071068f},
        EasingPoint{Easing::OutBack, kDef, 0.5f, 1.0876975f}, EasingPoint{Easing::OutBack, kDef, 1.0f, 1.0f},
        EasingPoint{Easing::InBack, kDef, 0.5f, -0.0876975f},
        // Flash: one flash is Linear; two rise and fall back; three end up high.
        EasingPoint{Easing::Flash, kDef, 0.3f, 0.3f}, EasingPoint{Easing::Flash, 2, 0.25f, 0.5f},
        EasingPoint{Easing::Flash, 2, 0.5f, 1.0f}, EasingPoint{Easing::Flash, 2, 0.75f, 0.5f},
        EasingPoint{Easing::Flash, 2, 1.0f, 0.0f}, EasingPoint{Easing::Flash, 3, 1.0f, 1.0f},
        EasingPoint{Easing::Flash, 3, 0.5f, 0.5f}, EasingPoint{Easing::Flash, 3, 0.0f, 0.0f}));

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Easing e : {Easing::Linear, Easing::InQuad, Easing::OutQuad, Easing::InOutQuad, Easing::InSine,
                     Easing::OutSine, Easing::InOutSine, Easing::InBack, Easing::OutBack, Easing::Flash}) {
        // The number in the message tells which curve failed, since a failed EXPECT lets the loop
        // go on.
        EXPECT_NEAR(evaluateEasing(e, 0.0f), 0.0f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(evaluateEasing(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
    }
}

TEST(Easing, OutBackPeaksNearOnePointOne) {
    float peak = 0;
    // Samples lie 0.001 apart. The curve is flat around its top, so missing the exact peak costs
    // far less than the 1e-3 tolerance.
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, evaluateEasing(Easing::OutBack, static_cast<float>(i) / 1000));
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);
}

}  // namespace
