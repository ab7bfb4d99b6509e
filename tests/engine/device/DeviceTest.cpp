/*
 * Checks the device services an engine offers its scripts: identifiers, vibration, network state
 * and the date. Each test makes its own engine and drives the device directly, without running a
 * frame. State set by one call is read back by the next, so the order of calls within a test
 * matters, most of all for reachability and the pinned date.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "engine/Engine.hpp"
#include "engine/device/Device.hpp"

TEST(Device, GuidsAreVersion4TextAndFollowTheSeed) {
    engine::EngineOptions options;
    options.seed = 7;
    // Two engines with the same seed must give the same first identifier, while a second one from
    // the same engine must differ.
    engine::Engine a(options), b(options);
    // The fixed 4 is the version digit, and [89ab] is the digit that carries the variant bits.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::string g1 = a.device().newGuid();
    EXPECT_TRUE(std::regex_match(g1, form)) << g1;
    EXPECT_EQ(g1, b.device().newGuid());
    EXPECT_NE(g1, a.device().newGuid());
}

TEST(Device, VibrationReachabilityAndPinnedTime) {
    engine::Engine e;
    auto& d = e.device();
    int heard = 0;
    d.vibrated.add([&] { ++heard; });
    d.vibrate();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(d.vibrations(), 1);
    d.setReachability(engine::Reachability::NotReachable);
    EXPECT_EQ(d.reachability(), engine::Reachability::NotReachable);
    const auto t = engine::Device::Clock::time_point(std::chrono::hours(24 * 365 * 50));
    d.pinNow(t);
    EXPECT_EQ(d.now(), t);
}

// The desktop reports the operating system's network state; a script's or a test's word wins.
TEST(Device, TheSystemsReachabilityCountsUntilAScriptSetsIt) {
    engine::Engine e;
    auto& d = e.device();
    EXPECT_EQ(d.reachability(), engine::Reachability::ViaLocalNetwork);
    d.reportSystemReachability(engine::Reachability::NotReachable);
    EXPECT_EQ(d.reachability(), engine::Reachability::NotReachable);
    d.reportSystemReachability(engine::Reachability::ViaLocalNetwork);
    EXPECT_EQ(d.reachability(), engine::Reachability::ViaLocalNetwork);
    // From here on the system's reports are ignored, whether they are better or worse than the
    // value that was set.
    d.setReachability(engine::Reachability::NotReachable);
    d.reportSystemReachability(engine::Reachability::ViaLocalNetwork);
    EXPECT_EQ(d.reachability(), engine::Reachability::NotReachable);
    d.setReachability(engine::Reachability::ViaCarrier);
    d.reportSystemReachability(engine::Reachability::NotReachable);
    EXPECT_EQ(d.reachability(), engine::Reachability::ViaCarrier);
}

TEST(Device, TheDateStaysInItsRangeForAnyPinOrJump) {
    using namespace std::chrono;
    using engine::Device;
    using Time = Device::Clock::time_point;
    constexpr Time kLatest = Device::kLatestDate;
    constexpr Time kEarliest = Device::kEarliestDate;
    const Time start(seconds(1704067200));  // 2024-01-01
    struct Case {
        const char* name;
        Time from;
        microseconds by;
        Time to;
    };
    // The rows go to both ends of the range and past them, where a plain sum could overflow. In
    // "about 290 years" the jump alone fits a 64-bit count of nanoseconds, which ends near
    // 9,223,372,036 s, but start plus the jump is 10,894,156,831 s and does not.
    const Case cases[] = {
        {"an hour", start, hours(1), start + hours(1)},
        {"to the latest date", kLatest - seconds(1), seconds(1), kLatest},
        {"past the latest date", kLatest - seconds(1), seconds(2), kLatest},
        {"about 290 years", start, seconds(9'190'089'631), kLatest},
        {"the longest jump", start, microseconds::max(), kLatest},
        {"from the latest date", Time::max(), microseconds::max(), kLatest},
        {"back before the earliest", start, microseconds::min(), kEarliest},
        {"back from the earliest", Time::min(), -seconds(1), kEarliest},
    };
    engine::Engine e;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Device::moved(c.from, c.by), c.to);
        e.device().pinNow(Device::moved(c.from, c.by));
        EXPECT_EQ(e.device().now(), c.to);
    }
    // Pins the extreme directly, without moved, so the limit must come from the device itself.
    e.device().pinNow(Time::max());
    EXPECT_EQ(e.device().now(), kLatest) << "a pin beyond the range";
    // The latest date has to lie at least four hours below the clock's own maximum, or this sum
    // would overflow.
    EXPECT_EQ(e.device().now() + hours(4) - e.device().now(), hours(4)) << "room for durations on top";
    e.device().pinNow(Time::min());
    EXPECT_EQ(e.device().now(), kEarliest);
}
