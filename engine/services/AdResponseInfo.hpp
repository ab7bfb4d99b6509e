#pragma once

#include <optional>
#include <string>

namespace engine {

// Which ad source served a loaded ad. The loaded adapter may be unknown (none).
struct AdResponseInfo {
    struct Adapter {
        std::string adSourceName;
        std::string adSourceId;

        bool operator==(const Adapter&) const = default;
    };

    std::string responseId;
    std::optional<Adapter> loadedAdapter;

    bool operator==(const AdResponseInfo&) const = default;
};

}  // namespace engine
