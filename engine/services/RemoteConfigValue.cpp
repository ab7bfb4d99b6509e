/*
 * Converts the text held for a config key into a number, a flag or plain text. Each read asks
 * hasValue() first, so a key without a value gives none before its text is looked at. The number
 * and flag reads then ignore surrounding whitespace and accept the text only as a whole, while the
 * text read returns it unchanged.
 */
#include "engine/services/RemoteConfigValue.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace engine {

namespace {

std::string_view trimmed(std::string_view s) {
    // The cast matters: isspace is undefined for a negative char, which a non-ASCII byte can be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<double> RemoteConfigValue::asNumber() const {
    if (!hasValue()) return std::nullopt;
    std::string_view s = trimmed(text);
    // from_chars takes no leading '+'.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // Parsing must reach the end of the text: "12px" stops at 'p' and reads as none, not as 12.
    if (ptr != s.data() + s.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small to hold: strtod tells which (it gives HUGE_VAL or a tiny value).
        v = std::strtod(std::string(s).c_str(), nullptr);
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    // NaN has to go before the clamp, which would let it through because every comparison with it
    // is false. "1e999" arrives here as infinity and leaves as the largest finite double.
    if (std::isnan(v)) return std::nullopt;
    constexpr double kMax = std::numeric_limits<double>::max();
    return std::clamp(v, -kMax, kMax);
}

std::optional<bool> RemoteConfigValue::asBool() const {
    if (!hasValue()) return std::nullopt;
    const std::string_view s = trimmed(text);
    for (std::string_view yes : std::array<std::string_view, 4>{"true", "1", "yes", "on"})
        if (sameLetters(s, yes)) return true;
    for (std::string_view no : std::array<std::string_view, 4>{"false", "0", "no", "off"})
        if (sameLetters(s, no)) return false;
    return std::nullopt;
}

std::optional<std::string> RemoteConfigValue::asText() const {
    if (!hasValue()) return std::nullopt;
    return text;
}

}  // namespace engine
