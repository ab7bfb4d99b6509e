/*
 * Turns hex colour text into a vector with channels from 0 to 1, or nullopt when malformed.
 */
#include "content/ColorText.hpp"

#include <charconv>

std::optional<glm::vec4> ParseColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    glm::vec4 out(1.0f);
    // "#ff8000" runs three passes, giving (1, 0.502, 0) and leaving alpha at its initial 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* first = text.data() + 1 + i * 2;
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(first, first + 2, value, 16);
        if (ec != std::errc() || end != first + 2) return std::nullopt;
        out[static_cast<glm::length_t>(i)] = static_cast<float>(value) / 255.0f;
    }
    return out;
}
