/*
 * Turns attribution events and ad-revenue reports into trace records, and keeps the last host
 * prefix and name for the getters. Nothing is queued: a record is written within the call that
 * asks for it.
 */
#include "engine/services/SandboxAttribution.hpp"

#include "engine/core/Trace.hpp"

namespace engine {

namespace {

Trace::Members toObject(const AttributionValues& values) {
    Trace::Members object = Trace::Members::object();
    for (const auto& [key, value] : values)
        object[key] = value;
    return object;
}

}  // namespace

void SandboxAttribution::setHost(std::string_view prefix, std::string_view hostName) {
    hostPrefix_ = prefix;
    hostName_ = hostName;
}

void SandboxAttribution::sendEvent(std::string_view name, const AttributionValues& values) {
    if (!trace_.on()) return;
    trace_.record("attribution", "name", name, "values", toObject(values));
}

void SandboxAttribution::startAdRevenue() {
    trace_.record("service", "name", "attribution", "what", "started");
}

void SandboxAttribution::reportAdRevenue(const AdRevenue& revenue) {
    // Tested before the values are built, so a trace that is off costs no object.
    if (!trace_.on()) return;
    Trace::Members values = Trace::Members::object();
    values["monetization_network"] = revenue.monetizationNetwork;
    // Any source other than Mediation is written as "adnetwork".
    values["mediation"] = revenue.source == AdRevenue::Source::Mediation ? "mediation" : "adnetwork";
    values["revenue"] = revenue.revenue;
    values["currency"] = revenue.currency;
    // Nested, so a caller's key such as "revenue" cannot overwrite the report's own field.
    values["additional"] = toObject(revenue.additional);
    trace_.record("attribution", "name", "ad_revenue", "values", std::move(values));
}

}  // namespace engine
