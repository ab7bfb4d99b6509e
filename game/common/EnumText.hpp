#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

// Text of the game's enumerations. Each enumeration numbers its values 0, 1, 2 ... and
// specialises EnumTexts with its own name and the exact text of every value, in number order; the texts are
// binding (a SoundName text is the name of its clip), so they live next to the numbers.
template <typename E>
struct EnumTexts;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTexts<E>::texts;
};

template <NamedEnum E>
constexpr std::size_t EnumCount() {
    return EnumTexts<E>::texts.size();
}

// Whether a number read from data is one of the enumeration's values.
template <NamedEnum E>
constexpr bool IsDefined(E value) {
    const auto n = static_cast<std::underlying_type_t<E>>(value);
    return n >= 0 && static_cast<std::size_t>(n) < EnumCount<E>();
}

// The value's text; empty for a number outside the enumeration.
template <NamedEnum E>
constexpr std::string_view ToText(E value) {
    if (!IsDefined(value)) return {};
    return EnumTexts<E>::texts[static_cast<std::size_t>(value)];
}

// The value whose text is exactly `text` (case included).
template <NamedEnum E>
constexpr std::optional<E> FromText(std::string_view text) {
    for (std::size_t i = 0; i < EnumCount<E>(); ++i)
        if (EnumTexts<E>::texts[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

// Every value in number order.
template <NamedEnum E>
constexpr auto AllValues() {
    std::array<E, EnumTexts<E>::texts.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<E>(i);
    return out;
}
