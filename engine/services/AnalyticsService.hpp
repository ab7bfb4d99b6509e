#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "engine/services/AnalyticsParameter.hpp"
#include "engine/services/Service.hpp"

namespace engine {

// The analytics platform: a dependency check, then events with parameters.
//
// Contract (every call on the main thread, from game components):
// - checkDependencies is asynchronous: `done` runs at most once, on the main thread, on a later
//   frame, never inside checkDependencies itself. It may never run (the platform does not answer).
//   The caller may be gone by then; it guards its own callback (for example with a Handle).
// - logEvent sends at once; the service neither queues nor drops events. Whether analytics may be
//   called yet (the dependency check) is the caller's rule, not the service's.
// - setSessionTimeout sets how long the app may be inactive before a new session begins.
class AnalyticsService : public Service {
  public:
    enum class DependencyStatus { Available, Unavailable };
    using DependencyCallback = std::function<void(DependencyStatus)>;

    virtual void checkDependencies(DependencyCallback done) = 0;
    virtual void logEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    virtual void setSessionTimeout(std::chrono::seconds timeout) = 0;

    static constexpr std::string_view statusName(DependencyStatus status) {
        return status == DependencyStatus::Available ? "Available" : "Unavailable";
    }
};

}  // namespace engine
