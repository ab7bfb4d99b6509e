#pragma once

#include <string_view>

#include "engine/services/AdRevenue.hpp"
#include "engine/services/Service.hpp"

namespace engine {

// The attribution SDK: its host, events with text values, and ad-revenue reports. Starting the SDK
// itself (developer key, app id) is the adapter's business, not the game's.
//
// Contract (every call on the main thread, from game components): each call acts at once and has
// no callback. setHost is called once, on creation of the SDK's start-up object, before any event.
// startAdRevenue starts the ad-revenue module once; reportAdRevenue may come before it and before
// analytics is ready (reports are never held back by the game).
class AttributionService : public Service {
  public:
    virtual void setHost(std::string_view prefix, std::string_view hostName) = 0;
    virtual void sendEvent(std::string_view name, const AttributionValues& values) = 0;
    virtual void startAdRevenue() = 0;
    virtual void reportAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace engine
