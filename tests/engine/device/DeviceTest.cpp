/*
 * Checks a device whose GUIDs come from the engine's seed and whose vibration, reachability and
 * clock can be observed or set.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/Engine.hpp"
#include "engine/device/Device.hpp"

TEST(Device, GuidsAreVersion4TextAndFollowTheSeed) {
    engine::EngineOptions options;
    options.seed = 7;
    engine::Engine a(options), b(options);
    // The third group starts with the version digit 4; the fourth starts with 8, 9, a or b, the
    // variant bits.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::string g1 = a.device().newGuid();
    EXPECT_TRUE(std::regex_match(g1, form)) << g1;
    EXPECT_EQ(g1, b.device().newGuid());
    // The second GUID from one device must differ from its first.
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
