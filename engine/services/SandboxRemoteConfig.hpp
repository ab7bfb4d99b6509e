#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/RemoteConfigService.hpp"

namespace engine {

class SandboxStage;

// The remote-config service of every build without a real one, and of the tests. It plays the
// server too: each key's server value (set by the script's `remote KEY VALUE`, seeded from the
// game's key table) is what a fetch brings back, taken when the fetch answers. Each fetch takes the
// next queued outcome, first in first out (default: it succeeds on the next frame). Records
// "service" records named "remote": "started" (a fetch pass begins, with "pass" 1, 2 ...),
// "fetched" or "fetch_failed", and "activated".
class SandboxRemoteConfig final : public RemoteConfigService {
  public:
    struct FetchOutcome {
        enum class Kind { Ok, Fail, Late, Never };
        Kind kind = Kind::Ok;
        double seconds = 0;  // Late: real seconds after the fetch, then it succeeds
    };
    enum class KeyType { Number, Boolean, Text };
    struct ServedKey {
        std::string key;
        KeyType type = KeyType::Text;
        std::string value;
    };

    explicit SandboxRemoteConfig(SandboxStage& stage) : stage_(stage) {}

    // Taken by the next fetch.
    void queueFetch(FetchOutcome outcome) { outcomes_.push_back(outcome); }
    // The server's keys with their types and values (the game's key table and its defaults).
    void serveTable(const std::vector<ServedKey>& keys);
    // The server holds this value for the key from now on (none: no value). Refused, with the reason,
    // when the key's type is known and the text is not of it: a Number takes a decimal number (or
    // nan, inf), a Boolean true or false.
    std::optional<std::string> serve(std::string_view key, std::optional<std::string> value);

    void setDefaults(const Defaults& defaults) override;
    void fetch(std::chrono::seconds cacheExpiration, FetchCallback done) override;
    void activate(ActivateCallback done) override;
    FetchInfo fetchInfo() const override { return info_; }
    RemoteConfigValue value(std::string_view key) const override;
    void update() override;

    // What the game registered, as texts.
    const std::map<std::string, std::string, std::less<>>& defaults() const { return defaults_; }

  private:
    using Values = std::map<std::string, std::string, std::less<>>;
    struct Pending {
        bool activation = false;
        FetchOutcome::Kind kind = FetchOutcome::Kind::Ok;
        bool cached = false;
        int pass = 0;
        std::uint64_t askedInFrame = 0;
        double dueRealTime = 0;
        FetchCallback fetchDone;
        ActivateCallback activateDone;
    };

    void completeFetch(Pending& p);
    void completeActivation(Pending& p);

    SandboxStage& stage_;
    std::deque<FetchOutcome> outcomes_;
    std::vector<Pending> pending_;
    Values defaults_;
    std::map<std::string, std::optional<std::string>, std::less<>> server_;
    std::map<std::string, KeyType, std::less<>> types_;
    std::optional<Values> fetched_;  // the last successful fetch, until activated
    Values active_;
    FetchInfo info_;
    int passes_ = 0;
};

}  // namespace engine
