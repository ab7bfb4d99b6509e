/*
 * Draws repeatedly from a seeded model of a player and checks the results by their statistics or
 * by comparing twins, since single draws are random. Full skill must give exact zeros, equal seeds
 * must give equal sequences, and lower skill must worsen the averages.
 */
#include "app/HumanModel.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace glasswalk {
namespace {

TEST(HumanModelTest, FullSkillLandsExactlyAndNeverLapses) {
    HumanModel human(1.0, 7);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(human.AimError(false), 0.0f);
        EXPECT_EQ(human.LapseSeconds(), 0.0);
        const double reaction = human.ReactionSeconds();
        EXPECT_GT(reaction, 0.1);
        EXPECT_LT(reaction, 0.5);
    }
}

TEST(HumanModelTest, TheSameSeedIsTheSamePerson) {
    HumanModel a(0.3, 42), b(0.3, 42), c(0.3, 43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        // a, b and c make the same calls in the same order, so a and b stay in step; one unequal
        // error in 50 rounds is enough to tell seed 43 from 42.
        const float error = a.AimError(false);
        EXPECT_EQ(error, b.AimError(false));
        differs = differs || error != c.AimError(false);
        EXPECT_EQ(a.ReactionSeconds(), b.ReactionSeconds());
        c.ReactionSeconds();
    }
    EXPECT_TRUE(differs);
}

// Lower skill reacts later, moves slower, scatters wider and lapses more, and longer moves take longer.
TEST(HumanModelTest, LowerSkillIsSlowerAndLessAccurate) {
    auto measure = [](double skill) {
        HumanModel human(skill, 5);
        double reaction = 0, spread = 0, lapses = 0;
        constexpr int kDraws = 4000;
        for (int i = 0; i < kDraws; ++i) {
            reaction += human.ReactionSeconds();
            const float e = human.AimError(false);
            // Squared, so that errors of opposite sign do not cancel out in the mean: -0.1 and 0.1
            // give 0.01, not 0.
            spread += static_cast<double>(e * e);
            lapses += human.LapseSeconds() > 0 ? 1 : 0;
        }
        return std::tuple{reaction / kDraws, spread / kDraws, lapses / kDraws, human.MovementSeconds(0.5f)};
    };
    const auto [fastReaction, fastSpread, fastLapses, fastMove] = measure(0.9);
    const auto [slowReaction, slowSpread, slowLapses, slowMove] = measure(0.2);
    EXPECT_LT(fastReaction, slowReaction);
    EXPECT_LT(fastSpread, slowSpread);
    EXPECT_LT(fastLapses, slowLapses);
    EXPECT_LT(fastMove, slowMove);
    HumanModel human(0.5, 1);
    EXPECT_LT(human.MovementSeconds(0.05f), human.MovementSeconds(0.6f));
}

}  // namespace
}  // namespace glasswalk
