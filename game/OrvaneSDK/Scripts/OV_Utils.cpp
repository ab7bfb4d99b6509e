/*
 * Writes prefixed lines to the engine log and reads boolean text without regard to case.
 */
#include "OrvaneSDK/Scripts/OV_Utils.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace OrvaneSDK {

void OV_Utils::Log(std::string_view message, LogLevel level) {
    std::string line(kPrefix);
    line += message;
    switch (level) {
        case LogLevel::Plain:
            engine::Log::info(line);
            break;
        case LogLevel::Warning:
            engine::Log::warning(line);
            break;
        case LogLevel::Error:
            engine::Log::error(line);
            break;
    }
}

bool OV_Utils::StringToBool(std::string_view text) {
    constexpr std::string_view kTrue = "true";
    if (text.size() != kTrue.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only ASCII capitals are lowered, independent of locale. "TRUE" matches; " true" has five
        // characters and already failed the length check.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != kTrue[i]) return false;
    }
    return true;
}

}  // namespace OrvaneSDK
