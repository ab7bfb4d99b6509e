#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/services/AdResponseInfo.hpp"
#include "engine/services/AdValue.hpp"
#include "engine/services/AnalyticsParameter.hpp"

namespace OrvaneSDK {

// The paid-event handling the ad network's four formats share (app-open, collapsible banner,
// medium rectangle, native): the "ad_impression" parameters in the ad network's order, logged now
// or, while analytics is not ready, by a routine on the showing component that waits 2, 4, 8 ...
// seconds of game-clock time; then the attribution ad-revenue report.
class AdNetworkPaidEvent {
  public:
    static constexpr std::string_view AD_PLATFORM = "ad_network";

    struct Source {
        std::string name;
        std::string id;
    };

    // The six parameters: "ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
    // "currency".
    static engine::AnalyticsParameters Parameters(const Source& source, std::string_view adFormat,
                                                  double value, std::string_view currency);

    // The whole handling for one paid event. `source` none means the response had no loaded
    // adapter; the caller logs its own error for that before calling, or passes its fixed source.
    // `lateEventName` is what a late log is sent as ("ad_impression", "native_ad_impression").
    // Returns false when it could not report: no source, or a service failed on the way (what was
    // sent before the failure stays sent); `failure` then gets the reason, for the caller's own
    // error log.
    static bool Handle(engine::Component& owner, const engine::AdValue& paid,
                       const std::optional<Source>& source, std::string_view adFormat,
                       std::string_view lateEventName = "ad_impression", std::string* failure = nullptr);

    // A value as the revenue report's text: the shortest decimal that reads back as the same double.
    static std::string DecimalText(double value);

    // The loaded adapter of a response as a source, none without one.
    static std::optional<Source> FromResponse(const engine::AdResponseInfo* info);
};

}  // namespace OrvaneSDK
