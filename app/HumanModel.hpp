#pragma once

#include <cstdint>

#include "engine/core/Random.hpp"

namespace glasswalk {

// How a person of a given skill (0 to 1) plays: how long she takes to react to what she sees, how
// long a sideways move takes (longer for a longer move, as pointing goes), how far off she lands,
// and how often her attention lapses. Skill 1 reacts quickly, lands exactly and never lapses;
// lower skills react later, move slower, scatter more and lapse more. Every draw comes from one
// generator seeded by the run, so a seed replays the same person.
class HumanModel {
  public:
    HumanModel(double skill, std::uint64_t seed);

    double skill() const { return skill_; }
    // Seconds from seeing something to starting to act on it.
    double ReactionSeconds();
    // Seconds a move of that many drag-value units takes.
    double MovementSeconds(float valueDistance);
    // Where a move lands, off its goal, in drag-value units; `refine` for a corrective move.
    float AimError(bool refine);
    // Extra seconds before noticing the next obstacle: mostly 0, sometimes a lapse.
    double LapseSeconds();

  private:
    float Gaussian();

    double skill_;
    engine::Random random_;
};

}  // namespace glasswalk
