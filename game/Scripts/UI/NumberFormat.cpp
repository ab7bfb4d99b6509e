#include "Scripts/UI/NumberFormat.hpp"

#include <cstdlib>

std::string FormatNumber(std::int32_t value, std::string_view format) {
    if (format != "N0") return std::to_string(value);
    // Through 64 bits, so the lowest int has a magnitude too.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
