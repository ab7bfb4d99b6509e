#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Text values of an attribution event or report, kept in the order they were added.
using AttributionValues = nlohmann::ordered_map<std::string, std::string>;

// One paid ad impression, as reported to the attribution service.
struct AdRevenue {
    // Which SDK served the impression.
    enum class Source { Mediation, AdNetwork };

    std::string monetizationNetwork;
    Source source = Source::Mediation;
    double revenue = 0;
    std::string currency;
    AttributionValues additional;
};

}  // namespace engine
