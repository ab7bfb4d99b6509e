#pragma once

#include <optional>
#include <string>

namespace engine {

// One key's value as the remote-config service holds it: its text, and where it comes from. Typed
// reads convert the text; a value that does not convert reads as none, as does a key with no value.
struct RemoteConfigValue {
    // Remote: fetched and activated; Default: an in-app default; None: the service holds nothing
    // for the key, so the caller keeps what it had.
    enum class Source { None, Default, Remote };

    Source source = Source::None;
    std::string text;

    bool hasValue() const { return source != Source::None; }
    // A decimal number (exponents allowed). NaN reads as none; an infinite or out-of-range number
    // is clamped to the largest finite double of its sign, so callers can convert it safely.
    std::optional<double> asNumber() const;
    // "true", "1", "yes", "on" or "false", "0", "no", "off", in any letter case.
    std::optional<bool> asBool() const;
    std::optional<std::string> asText() const;

    bool operator==(const RemoteConfigValue&) const = default;
};

}  // namespace engine
