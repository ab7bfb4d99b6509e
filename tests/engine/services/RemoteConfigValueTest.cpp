/*
 * Checks how a config text is read as a number, a bool or plain text, where an empty optional
 * means the text does not fit the type asked for. The tables pair texts with expected readings,
 * and the closing checks cover an empty text and a value without a source.
 */
#include "engine/services/RemoteConfigValue.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using engine::RemoteConfigValue;
using Source = RemoteConfigValue::Source;

TEST(RemoteConfigValue, NumbersReadSafelyFromTheServersText) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // Infinite or too large input is clamped to the largest finite double, so 1e999 reads as kMax,
    // while 1e-999 underflows to 0. The whole text must be a number: blanks around 42 pass, the
    // word after 3 does not.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"30", 30},
        {"3.9", 3.9},
        {"-3.9", -3.9},
        {" 42 ", 42},
        {"+5", 5},
        {"1e3", 1000},
        {"inf", kMax},
        {"-Infinity", -kMax},
        {"1e999", kMax},
        {"-1e999", -kMax},
        {"1e-999", 0},
        {"nan", std::nullopt},
        {"-nan", std::nullopt},
        {"abc", std::nullopt},
        {"3 apples", std::nullopt},
        {"", std::nullopt},
        {"+-1", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE("'" + text + "'");
        const std::optional<double> got = RemoteConfigValue{Source::Remote, text}.asNumber();
        // Stops on a mismatch, since the comparison below dereferences both optionals.
        ASSERT_EQ(got.has_value(), want.has_value());
        if (want) {
            EXPECT_DOUBLE_EQ(*got, *want);
        }
    }
}

TEST(RemoteConfigValue, BoolsTextsAndAKeyWithoutAValue) {
    // Case is ignored, and 2 gives no value rather than true.
    const std::vector<std::pair<std::string, std::optional<bool>>> cases = {
        {"true", true},
        {"TRUE", true},
        {"True", true},
        {"1", true},
        {"yes", true},
        {"on", true},
        {"false", false},
        {"0", false},
        {"No", false},
        {"off", false},
        {"", std::nullopt},
        {"2", std::nullopt},
        {"truthy", std::nullopt},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ((RemoteConfigValue{Source::Default, text}.asBool()), want) << "'" << text << "'";

    EXPECT_EQ((RemoteConfigValue{Source::Remote, "win_screen"}.asText()), "win_screen");
    EXPECT_EQ((RemoteConfigValue{Source::Remote, ""}.asText()), "") << "an empty text is a value";
    // The text 1 would read as a number and as true, so the empty answers come from the source
    // alone.
    const RemoteConfigValue none{Source::None, "1"};
    EXPECT_FALSE(none.hasValue());
    EXPECT_FALSE(none.asNumber());
    EXPECT_FALSE(none.asBool());
    EXPECT_FALSE(none.asText());
}
