#pragma once

#include <string>

namespace engine {

// Why an ad did not load or show, as an ads SDK reports it.
struct AdError {
    int code = 0;
    std::string message;

    bool operator==(const AdError&) const = default;
};

}  // namespace engine
