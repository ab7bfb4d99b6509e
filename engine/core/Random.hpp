#pragma once

#include <cstdint>

namespace engine {

// Seeded uniform random numbers. The mapping from the generator's bits to ranges is our own, so
// a seed gives the same numbers on every standard library.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float value();
    std::uint64_t next();

  private:
    std::uint64_t seed_ = 0;
    std::uint64_t state_[4]{};
};

}  // namespace engine
