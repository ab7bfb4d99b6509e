#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/RemoteConfigValue.hpp"
#include "engine/services/Service.hpp"

namespace engine {

// The remote-config service: in-app defaults, fetches of the server's values, their activation,
// and typed reads of the active values.
//
// Contract (every call on the main thread, from game components):
// - setDefaults registers in-app defaults, replacing the earlier ones; a key reads its default
//   while no activated fetch holds a value for it.
// - fetch asks the server, or answers from the last successful fetch when it is younger than
//   `cacheExpiration` (zero always asks). `done` runs at most once, on a later frame, never inside
//   fetch; it may never run (no answer). It tells whether the fetch succeeded; fetchInfo() says more.
// - activate makes the last fetched values the active ones. `done` runs at most once, on a later
//   frame, with true when fetched values were activated and false when there was nothing new.
// - value() reads at once: the activated fetched value, else the in-app default, else none (then
//   the caller keeps the value it has). The key is compared exactly.
// - The caller may be gone when a completion runs; it guards its own callback.
class RemoteConfigService : public Service {
  public:
    using DefaultValue = std::variant<std::int64_t, double, bool, std::string>;
    using Defaults = std::vector<std::pair<std::string, DefaultValue>>;
    using FetchCallback = std::function<void(bool succeeded)>;
    using ActivateCallback = std::function<void(bool activated)>;

    enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
    enum class FailureReason { None, Invalid, Throttled, Error };

    // What the last fetch came to.
    struct FetchInfo {
        FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
        FailureReason failureReason = FailureReason::None;
        // When a throttled fetch may be tried again; none unless throttled.
        std::optional<std::chrono::system_clock::time_point> throttledUntil;
        // The local time of the last successful fetch; none before one.
        std::optional<std::chrono::system_clock::time_point> fetchTime;
    };

    virtual void setDefaults(const Defaults& defaults) = 0;
    virtual void fetch(std::chrono::seconds cacheExpiration, FetchCallback done) = 0;
    virtual void activate(ActivateCallback done) = 0;
    virtual FetchInfo fetchInfo() const = 0;
    virtual RemoteConfigValue value(std::string_view key) const = 0;
};

}  // namespace engine
