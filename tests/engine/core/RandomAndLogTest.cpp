/*
 * Checks that two generators with one seed stay in step through mixed integer and float draws
 * while one with another seed departs from them, and that numbered placeholders are filled from a
 * list. Logged lines are read back through a capture object, created before the lines are written.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

TEST(Random, SameSeedSameNumbersAndRangesHold) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.range(0, 5);
        EXPECT_EQ(x, b.range(0, 5));
        // A single differing draw is enough: with five possible values, two seeds will often agree
        // by chance.
        differs |= x != c.range(0, 5);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 5);
        float f = a.range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(3, 3), 3) << "an empty range gives its start";
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(a.range(-2, 2));
    // The integer upper bound is exclusive, so 2 must not turn up in 200 draws.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

TEST(Log, PlaceholdersAndCapture) {
    struct Case {
        const char* pattern;
        std::string expected;
    };
    const Case cases[] = {
        {"File {0} not found", "File User_Data.json not found"},
        {"{1}-{0}", "b-User_Data.json"},
        {"{2} stays", "{2} stays"},
        {"{x} {", "{x} {"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::formatText(c.pattern, {"User_Data.json", "b"}), c.expected);

    engine::LogCapture capture;
    engine::Log::warning("careful");
    engine::Log::error("broken");
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.contains("broke"));
}
