#pragma once

#include <cstdint>
#include <string_view>

namespace OrvaneSDK {

// The layer's log function and small conversions.
class OV_Utils {
  public:
    enum class LogLevel { Plain, Warning, Error };
    static constexpr std::string_view kPrefix = "====> Orvane SDK: ";

    // The prefix and the message to the engine log: plain to info, warning to warning, error to error.
    static void Log(std::string_view message, LogLevel level = LogLevel::Plain);

    static bool IntToBool(std::int32_t value) { return value == 1; }
    static std::int32_t BoolToInt(bool value) { return value ? 1 : 0; }
    // True exactly when the text, lower-cased, is "true".
    static bool StringToBool(std::string_view text);
};

}  // namespace OrvaneSDK
