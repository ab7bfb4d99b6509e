#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One parameter of an analytics event: a name and an int, a double or a text.
struct AnalyticsParameter {
    using Value = std::variant<std::int32_t, double, std::string>;

    AnalyticsParameter(std::string n, std::int32_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}

    bool operator==(const AnalyticsParameter&) const = default;

    std::string name;
    Value value;
};

// An event's parameters, in the order they are sent.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

}  // namespace engine
