#pragma once

#include "engine/services/GameAnalyticsService.hpp"

namespace engine {

class Trace;

// The game-analytics SDK of every build without a real one: records its start as a "service" record.
class SandboxGameAnalytics final : public GameAnalyticsService {
  public:
    explicit SandboxGameAnalytics(Trace& trace) : trace_(trace) {}

    void initialize() override;

  private:
    Trace& trace_;
};

}  // namespace engine
