/*
 * Turns one paid event of an ad into an analytics event and an attribution revenue report. Handle
 * builds the parameters once, copies them as text for the attribution report, then logs them at
 * once or hands them to LateImpression when analytics is not ready. The attribution report does
 * not wait for analytics: it goes out in the same call either way. Errors thrown as std::exception
 * become a false result and do not reach the caller.
 */
#include "OrvaneSDK/Scripts/AdNetworkPaidEvent.hpp"

#include <charconv>
#include <exception>
#include <string>
#include <utility>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Routine.hpp"
#include "engine/services/AdRevenue.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/AttributionService.hpp"
#include "engine/services/Services.hpp"

namespace OrvaneSDK {

namespace {

// Waits, then logs if analytics is ready by then; otherwise waits twice as long, without limit.
engine::Routine LateImpression(engine::Engine& engine, std::string eventName,
                               engine::AnalyticsParameters parameters) {
    // The waits add up, so readiness is checked 2, 6, 14 and 30 seconds after the start, and so
    // on.
    float wait = 2.0f;
    while (true) {
        co_await engine::WaitSeconds{wait};
        if (FirebaseManager::IsReady(engine)) {
            engine.services().analytics().logEvent(eventName, parameters);
            co_return;
        }
        wait *= 2.0f;
    }
}

std::string ParameterText(const engine::AnalyticsParameter::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<double>(&value)) return AdNetworkPaidEvent::DecimalText(*number);
    return std::to_string(std::get<std::int32_t>(value));
}

}  // namespace

std::string AdNetworkPaidEvent::DecimalText(double value) {
    char text[64];
    // Fixed notation keeps small revenues free of an exponent: 0.0000015 gives "0.0000015", not
    // "1.5e-06". to_chars writes no terminating zero, so the string is built from the length.
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
}

engine::AnalyticsParameters AdNetworkPaidEvent::Parameters(const Source& source, std::string_view adFormat,
                                                           double value, std::string_view currency) {
    return {
        {"ad_platform", std::string(AD_PLATFORM)},
        {"ad_source", source.name},
        {"ad_unit_name", source.id},
        {"ad_format", std::string(adFormat)},
        {"value", value},
        {"currency", std::string(currency)},
    };
}

std::optional<AdNetworkPaidEvent::Source> AdNetworkPaidEvent::FromResponse(
    const engine::AdResponseInfo* info) {
    if (info == nullptr || !info->loadedAdapter) return std::nullopt;
    return Source{info->loadedAdapter->adSourceName, info->loadedAdapter->adSourceId};
}

bool AdNetworkPaidEvent::Handle(engine::Component& owner, const engine::AdValue& paid,
                                const std::optional<Source>& source, std::string_view adFormat,
                                std::string_view lateEventName, std::string* failure) {
    if (!source) {
        // The caller may pass no failure text, so the pointer is checked here and in the catch
        // below.
        if (failure) *failure = "no ad source in the response";
        return false;
    }
    try {
        engine::Engine& engine = owner.engine();
        // One million micros are one currency unit: 12500 micros become 0.0125.
        const double value = static_cast<double>(paid.valueMicros) / 1'000'000.0;
        engine::AnalyticsParameters parameters = Parameters(*source, adFormat, value, paid.currencyCode);

        engine::AttributionValues additional;
        // This must come before the late branch below, which moves the parameters away.
        for (const auto& parameter : parameters)
            additional[parameter.name] = ParameterText(parameter.value);

        if (FirebaseManager::IsReady(engine)) {
            engine.services().analytics().logEvent("ad_impression", parameters);
        } else {
            // The routine runs on after this call, so it gets its own copy of the event name,
            // whose view may not outlive the call, and takes over the parameters.
            owner.startRoutine(LateImpression(engine, std::string(lateEventName), std::move(parameters)));
        }

        engine::AdRevenue revenue;
        revenue.monetizationNetwork = source->name;
        revenue.source = engine::AdRevenue::Source::AdNetwork;
        revenue.revenue = value;
        revenue.currency = paid.currencyCode;
        revenue.additional = std::move(additional);
        engine.services().attribution().reportAdRevenue(revenue);
        OV_Utils::Log("Ad revenue reported: " + source->name + " " + DecimalText(value) + " " +
                      paid.currencyCode);
    } catch (const std::exception& e) {
        if (failure) *failure = e.what();
        return false;
    }
    return true;
}

}  // namespace OrvaneSDK
