/*
 * Keeps dates inside a fixed range, builds GUIDs from the injected random generator, and counts
 * vibration and memory requests before raising their signals, so a listener already sees the new
 * count.
 */
#include "engine/device/Device.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/Random.hpp"

namespace engine {

Device::Clock::time_point Device::inRange(Clock::time_point date) {
    return std::clamp(date, kEarliestDate, kLatestDate);
}

Device::Clock::time_point Device::moved(Clock::time_point date, std::chrono::microseconds by) {
    using std::chrono::microseconds;
    // Limiting the date first keeps the room ahead at zero or more and the room behind at zero or
    // less: ten seconds after kEarliestDate, a move of -15 s passes the -10 s left and gives
    // kEarliestDate.
    const Clock::time_point from = inRange(date);
    // Compared in microseconds, where any jump fits; the sum is made only once it is in range.
    if (by >= std::chrono::duration_cast<microseconds>(kLatestDate - from)) return kLatestDate;
    if (by <= std::chrono::duration_cast<microseconds>(kEarliestDate - from)) return kEarliestDate;
    return from + by;
}

void Device::vibrate() {
    ++vibrations_;
    vibrated.raise();
}

std::string Device::newGuid() {
    std::uint64_t hi = random_.next();
    std::uint64_t lo = random_.next();
    hi = (hi & ~0xF000ull) | 0x4000ull;                          // version 4
    // The fourth group thus starts with 8, 9, a or b: 0xFFFF there becomes 0xBFFF.
    lo = (lo & ~0xC000000000000000ull) | 0x8000000000000000ull;  // RFC 4122 variant
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return buf;
}

void Device::collectGarbage() {
    ++collections_;
    memoryReleased.raise();
}

void Device::unloadUnusedAssets() {
    ++unloads_;
    memoryReleased.raise();
}

}  // namespace engine
