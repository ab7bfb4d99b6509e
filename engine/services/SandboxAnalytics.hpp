#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/services/AnalyticsService.hpp"

namespace engine {

class GameClock;
class Trace;

// The analytics platform of every build without a real SDK, and of the tests. Records what it is
// sent as trace records ("analytics" with "name" and "params" in order; "service" records of its
// dependency checks) and answers each dependency check with the next queued outcome, first in first
// out; with none queued the check succeeds. Answers come in update(), on a later frame than the check.
class SandboxAnalytics final : public AnalyticsService {
  public:
    struct Outcome {
        enum class Kind { Available, Unavailable, Late, Never };
        Kind kind = Kind::Available;
        double seconds = 0;  // Late: real seconds after the check, then available
    };

    SandboxAnalytics(Trace& trace, const GameClock& clock);

    // Taken by the next dependency check.
    void queueOutcome(Outcome outcome) { outcomes_.push_back(outcome); }

    void checkDependencies(DependencyCallback done) override;
    void logEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void setSessionTimeout(std::chrono::seconds timeout) override { sessionTimeout_ = timeout; }
    void update() override;

    // What the game set last; none until it sets one.
    std::optional<std::chrono::seconds> sessionTimeout() const { return sessionTimeout_; }

  private:
    struct Pending {
        DependencyStatus status;
        std::uint64_t askedInFrame;
        double dueRealTime;
        DependencyCallback done;
    };

    Trace& trace_;
    const GameClock& clock_;
    std::deque<Outcome> outcomes_;
    std::vector<Pending> pending_;
    std::optional<std::chrono::seconds> sessionTimeout_;
};

}  // namespace engine
