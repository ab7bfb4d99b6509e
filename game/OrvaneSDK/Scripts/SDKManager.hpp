#pragma once

#include <string>
#include <string_view>

#include "OrvaneSDK/Scripts/OV_Singleton.hpp"
#include "engine/services/AdRevenue.hpp"

namespace OrvaneSDK {

// The outside SDKs' start-up object: sets the attribution host on creation (its object survives
// scene changes), starts the game-analytics SDK and the attribution ad-revenue module before its
// first frame, and sends attribution and plain analytics events for the whole layer.
class SDKManager : public OV_Singleton<SDKManager> {
  public:
    // The attribution SDK's host name; the host prefix stays empty.
    std::string hostName = "attribution.glasswalk.invalid";

    // The attribution event with no values, then the log line "af_sendEvent " + name.
    static void PushAFEvent(engine::Engine& engine, std::string_view eventName);
    // The attribution event with the given values; no log line.
    static void PushAFEvent(engine::Engine& engine, std::string_view eventName,
                            const engine::AttributionValues& eventValue);
    // A plain analytics event through the analytics manager (kept until analytics is ready).
    static void AddTrackingEvent(engine::Engine& engine, std::string_view log);

    void onCreate() override;
    void onFirstFrame() override;
};

}  // namespace OrvaneSDK
