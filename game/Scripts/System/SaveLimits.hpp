#pragma once

#include <cstdint>

// The largest values the saved counters may hold. Play saturates at them, and the loader treats a
// saved value outside them as damage.
namespace SaveLimits {

// Levels run from 1.
inline constexpr std::int32_t kMaxLevel = 1'000'000;
// Money runs from 0.
inline constexpr std::int32_t kMaxMoney = 2'000'000'000;
// Prize progress runs from 0; a win adds 30 and any value from 100 on opens the case, so a win
// leaves at most 90 + 30. Older versions could save more: the loader brings that back to the top.
inline constexpr std::int32_t kMaxPercentPrize = 120;

}  // namespace SaveLimits
