#pragma once

#include <string>

#include "engine/services/AttributionService.hpp"

namespace engine {

class Trace;

// The attribution SDK of every build without a real one, and of the tests. Records events as
// "attribution" trace records ("name", "values"), ad-revenue reports as "attribution" records named
// "ad_revenue", and the start of the ad-revenue module as a "service" record.
class SandboxAttribution final : public AttributionService {
  public:
    explicit SandboxAttribution(Trace& trace) : trace_(trace) {}

    void setHost(std::string_view prefix, std::string_view hostName) override;
    void sendEvent(std::string_view name, const AttributionValues& values) override;
    void startAdRevenue() override;
    void reportAdRevenue(const AdRevenue& revenue) override;

    const std::string& hostPrefix() const { return hostPrefix_; }
    const std::string& hostName() const { return hostName_; }

  private:
    Trace& trace_;
    std::string hostPrefix_;
    std::string hostName_;
};

}  // namespace engine
