#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What one paid ad impression earned, as the ad network reports it.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };

    std::int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;
    Precision precision = Precision::Unknown;

    bool operator==(const AdValue&) const = default;
};

}  // namespace engine
