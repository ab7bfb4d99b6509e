#include "Scripts/UI/NumberFormat.hpp"

#include <cstdlib>

namespace {

// "0'%'", "'x'0": the number where the first run of zeros stands, quoted text kept.
std::string FormatCustom(std::int32_t value, std::string_view format) {
    std::string out;
    bool quoted = false;
    bool written = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\'') {
            quoted = !quoted;
        } else if (quoted || c != '0') {
            out += c;
        } else if (!written) {
            out += std::to_string(value);
            written = true;
        }
    }
    return out;
}

}  // namespace

std::string FormatNumber(std::int32_t value, std::string_view format) {
    if (format.find('\'') != std::string_view::npos) return FormatCustom(value, format);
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
