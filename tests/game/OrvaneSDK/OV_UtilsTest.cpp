/*
 * Pins down the small conversions and the log helper of OV_Utils. Both conversions to bool are
 * strict: one exact word or one exact number means true and other input gives false, without an
 * error.
 */
#include "OrvaneSDK/Scripts/OV_Utils.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"

using OrvaneSDK::OV_Utils;

TEST(OV_Utils, StringToBoolIsTrueOnlyForTrueInAnyLetterCase) {
    // Letter case is ignored but spaces are not trimmed, so " true" is false. "tru" and "truee"
    // make sure that the whole word is compared and not just a prefix.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"true", true},   {"TRUE", true},   {"True", true}, {"tRuE", true},
        {"1", false},     {"yes", false},   {"", false},    {"false", false},
        {" true", false}, {"true ", false}, {"tru", false}, {"truee", false},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(OV_Utils::StringToBool(text), want) << "'" << text << "'";
}

TEST(OV_Utils, IntToBoolIsTrueOnlyForOneAndBoolToIntGivesOneOrZero) {
    for (const auto& [value, want] :
         std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}})
        EXPECT_EQ(OV_Utils::IntToBool(value), want) << value;
    // As 1 is the one number IntToBool accepts, a bool turned into an int and back keeps its
    // value.
    EXPECT_EQ(OV_Utils::BoolToInt(true), 1);
    EXPECT_EQ(OV_Utils::BoolToInt(false), 0);
}

TEST(OV_Utils, LogPrefixesTheMessageAndMapsItsLevel) {
    engine::LogCapture log;
    OV_Utils::Log("plain line");
    OV_Utils::Log("careful", OV_Utils::LogLevel::Warning);
    OV_Utils::Log("broken", OV_Utils::LogLevel::Error);
    // Asserted before the loop, which indexes the lines by position. The first call names no level
    // and must come out as Info.
    ASSERT_EQ(log.lines().size(), 3u);
    const std::vector<std::pair<engine::LogLevel, std::string>> want = {
        {engine::LogLevel::Info, "====> Orvane SDK: plain line"},
        {engine::LogLevel::Warning, "====> Orvane SDK: careful"},
        {engine::LogLevel::Error, "====> Orvane SDK: broken"},
    };
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(log.lines()[i].level, want[i].first) << i;
        EXPECT_EQ(log.lines()[i].text, want[i].second) << i;
    }
}
