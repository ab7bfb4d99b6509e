/*
 * Turns a skill from 0 to 1 into delays and aiming errors, scaling nearly every constant by how
 * far the skill falls short of 1. The random methods share one generator, so the order of calls is
 * part of what a seed replays: an added or dropped draw shifts all later ones.
 */
#include "app/HumanModel.hpp"

#include <algorithm>
#include <cmath>

namespace glasswalk {

namespace {

// Pointing follows Fitts's law: a + b log2(1 + D / W), with W the value's width a person aims at.
constexpr double kAimWidth = 0.02;

}  // namespace

HumanModel::HumanModel(double skill, std::uint64_t seed)
    : skill_(std::clamp(skill, 0.0, 1.0)), random_(seed) {}

float HumanModel::Gaussian() {
    // Box-Muller on two draws of (0, 1].
    const double u1 = 1.0 - static_cast<double>(random_.value()) * 0.999999;
    const double u2 = static_cast<double>(random_.value());
    return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979 * u2));
}

double HumanModel::ReactionSeconds() {
    const double unskilled = 1.0 - skill_;
    const double base = 0.2 + 0.35 * unskilled;
    // The exponential keeps the time positive and skews it towards late reactions. At skill 1 a
    // draw of +1 gives 0.2 x 1.22, about 0.24 s; at skill 0 it gives about 0.67 s.
    return base * std::exp(0.2 * static_cast<double>(Gaussian()));
}

double HumanModel::MovementSeconds(float valueDistance) {
    const double unskilled = 1.0 - skill_;
    const double a = 0.1 + 0.15 * unskilled;
    const double b = 0.06 + 0.1 * unskilled;
    // A distance of 0.14 is seven widths, and log2(8) is 3: skill 1 takes 0.1 + 0.06 x 3 = 0.28 s,
    // skill 0 takes 0.73 s.
    return a + b * std::log2(1.0 + std::fabs(static_cast<double>(valueDistance)) / kAimWidth);
}

float HumanModel::AimError(bool refine) {
    const float sd = static_cast<float>(0.045 * (1.0 - skill_)) * (refine ? 0.5f : 1.0f);
    // The draw is made even when the deviation is 0, so skill 1 also advances the generator.
    return sd * Gaussian();
}

double HumanModel::LapseSeconds() {
    const double chance = 0.2 * (1.0 - skill_);
    // At skill 1 the chance is 0 and this returns every time. A lapse costs a second draw and
    // lasts 0.8 to 2.5 s.
    if (static_cast<double>(random_.value()) >= chance) return 0.0;
    return 0.8 + 1.7 * static_cast<double>(random_.value());
}

}  // namespace glasswalk
