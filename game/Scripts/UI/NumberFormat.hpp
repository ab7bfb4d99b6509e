#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A label's number in a standard numeric format: "N0" groups the digits in threes with commas and
// shows no decimals ("1,250"); a custom format of digit placeholders and quoted literal text writes
// the number in place of the placeholders and the literals as they are ("0'%'" gives "30%"); any
// other format writes plain decimal digits.
std::string FormatNumber(std::int32_t value, std::string_view format);
