#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A label's number in a standard numeric format: "N0" groups the digits in threes with commas and
// shows no decimals ("1,250"); any other format writes plain decimal digits.
std::string FormatNumber(std::int32_t value, std::string_view format);
