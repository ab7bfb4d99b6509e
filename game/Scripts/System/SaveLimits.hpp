#pragma once

#include <cstdint>

// The ranges the game's saved counters can reach in play. A save file holding a value outside them
// was not written by the game and is treated as damaged. The in-play counters stop at the same
// maxima, so the game never writes a file it would refuse to read.
namespace SaveLimits {

// The level number: 1-based; the counter stops at the maximum.
inline constexpr std::int32_t kLevelMin = 1;
inline constexpr std::int32_t kLevelMax = 1'000'000;

// The money balance: a purchase needs the whole price, so it never goes below 0.
inline constexpr std::int32_t kMoneyMin = 0;
inline constexpr std::int32_t kMoneyMax = 2'000'000'000;

// The prize-case progress in percent. A win adds 30 and the case opens at 100 or more, which puts it
// back to 0 once the opening has run; leaving the win screen while the case is opening keeps the
// value, and the next win adds 30 to it. So it stays a sum of at most one 30 per level won.
inline constexpr std::int32_t kPrizeStep = 30;
inline constexpr std::int32_t kPercentPrizeMin = 0;
inline constexpr std::int32_t kPercentPrizeMax = kPrizeStep * kLevelMax;

}  // namespace SaveLimits
