/*
 * Plays both the remote-config client and its server. Fetches and activations are parked in
 * pending_ and answered by update() in a later frame, so no callback runs inside the call that
 * asked. Values move in steps: a fetch copies server_ into fetched_, an activation moves fetched_
 * into active_, and value() reads active_ before defaults_. A newly served value therefore stays
 * invisible to the game until both a fetch and an activation have completed.
 */
#include "engine/services/SandboxRemoteConfig.hpp"

#include <charconv>
#include <utility>

#include "engine/core/GameClock.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/SandboxStage.hpp"
#include "engine/services/TakeDue.hpp"

namespace engine {

namespace {

std::string defaultText(const RemoteConfigService::DefaultValue& value) {
    struct Text {
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            // The shortest text that reads back as the same double fits in 32 characters, so the
            // error code is not checked.
            char text[32];
            return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Text{}, value);
}

// A number as the server may send it: NaN and infinities included, so the game's guards can be tried.
bool isNumberText(const std::string& text) {
    const RemoteConfigValue v{RemoteConfigValue::Source::Remote, text};
    if (v.asNumber()) return true;
    double d = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // The whole text must be consumed: with "12x" parsing stops at the x, so the text is refused
    // here.
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

void SandboxRemoteConfig::serveTable(const std::vector<ServedKey>& keys) {
    for (const ServedKey& k : keys) {
        types_[k.key] = k.type;
        server_[k.key] = k.value;
    }
}

// A key without a known type takes any text, and an absent value is accepted whatever the type. A
// refusal returns before the store, so the server keeps its previous value.
std::optional<std::string> SandboxRemoteConfig::serve(std::string_view key,
                                                      std::optional<std::string> value) {
    if (auto type = types_.find(key); type != types_.end() && value) {
        if (type->second == KeyType::Number && !isNumberText(*value))
            return std::string(key) + " is a number in the key table, got '" + *value + "'";
        if (type->second == KeyType::Boolean &&
            !RemoteConfigValue{RemoteConfigValue::Source::Remote, *value}.asBool())
            return std::string(key) + " is true or false in the key table, got '" + *value + "'";
    }
    server_[std::string(key)] = std::move(value);
    return std::nullopt;
}

// Replaces the whole set: a default missing from the new one is gone.
void SandboxRemoteConfig::setDefaults(const Defaults& defaults) {
    defaults_.clear();
    for (const auto& [key, value] : defaults)
        defaults_[key] = defaultText(value);
}

void SandboxRemoteConfig::fetch(std::chrono::seconds cacheExpiration, FetchCallback done) {
    Pending p;
    p.pass = ++passes_;
    p.askedInFrame = stage_.clock().frameCount();
    p.dueRealTime = stage_.clock().realTime();
    p.fetchDone = std::move(done);
    // With an expiration of 3600, a success 3599 s ago counts as cached and one 3600 s ago does
    // not. An expiration of 0, or no success so far, asks the server.
    p.cached =
        // In whole seconds: a long expiration in the clock's own ticks would overflow.
        cacheExpiration.count() > 0 && info_.fetchTime &&
        std::chrono::duration_cast<std::chrono::seconds>(stage_.now() - *info_.fetchTime) < cacheExpiration;
    stage_.trace().record("service", "name", "remote", "what", "started", "pass", p.pass);
    info_.lastFetchStatus = FetchStatus::Pending;
    info_.failureReason = FailureReason::None;
    if (!p.cached) {
        // A cached pass leaves the queue alone, so the next outcome waits for a fetch that reaches
        // the server.
        if (!outcomes_.empty()) {
            p.kind = outcomes_.front().kind;
            if (p.kind == FetchOutcome::Kind::Late) p.dueRealTime += outcomes_.front().seconds;
            outcomes_.pop_front();
        }
        // The outcome is used up but nothing is parked: the callback never runs and the status
        // stays Pending until another fetch completes.
        if (p.kind == FetchOutcome::Kind::Never) return;
    }
    pending_.push_back(std::move(p));
}

void SandboxRemoteConfig::activate(ActivateCallback done) {
    Pending p;
    p.activation = true;
    // Carries the number of the latest fetch, 0 before the first. An activation asked while that
    // fetch is still late completes ahead of it and does not see its values.
    p.pass = passes_;
    p.askedInFrame = stage_.clock().frameCount();
    p.dueRealTime = stage_.clock().realTime();
    p.activateDone = std::move(done);
    pending_.push_back(std::move(p));
}

RemoteConfigValue SandboxRemoteConfig::value(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end())
        return {RemoteConfigValue::Source::Remote, it->second};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {RemoteConfigValue::Source::Default, it->second};
    return {};
}

void SandboxRemoteConfig::completeFetch(Pending& p) {
    if (p.kind == FetchOutcome::Kind::Fail) {
        info_.lastFetchStatus = FetchStatus::Failure;
        info_.failureReason = FailureReason::Error;
        stage_.trace().record("service", "name", "remote", "what", "fetch_failed", "pass", p.pass, "error",
                              "the sandbox server failed the fetch");
        if (p.fetchDone) p.fetchDone(false);
        return;
    }
    if (!p.cached) {
        // Keys without a value are left out, so after activation they fall back to their defaults.
        Values values;
        for (const auto& [key, value] : server_)
            if (value) values.emplace(key, *value);
        fetched_ = std::move(values);
        info_.fetchTime = stage_.now();
    }
    info_.lastFetchStatus = FetchStatus::Success;
    info_.failureReason = FailureReason::None;
    if (p.cached)
        stage_.trace().record("service", "name", "remote", "what", "fetched", "pass", p.pass, "cached", true);
    else
        stage_.trace().record("service", "name", "remote", "what", "fetched", "pass", p.pass);
    if (p.fetchDone) p.fetchDone(true);
}

void SandboxRemoteConfig::completeActivation(Pending& p) {
    const bool fresh = fetched_.has_value();
    if (fresh) {
        active_ = std::move(*fetched_);
        // A moved-from optional still holds a value; without the reset the next activation would
        // count as fresh and overwrite active_ with the moved-from map.
        fetched_.reset();
    }
    stage_.trace().record("service", "name", "remote", "what", "activated", "pass", p.pass);
    if (p.activateDone) p.activateDone(fresh);
}

void SandboxRemoteConfig::update() {
    const GameClock& clock = stage_.clock();
    std::vector<Pending> due = takeDue(pending_, [&](const Pending& p) {
        // The strict comparison holds back even a request with no delay: asked in frame 7, it is
        // answered in frame 8 at the earliest.
        return p.askedInFrame < clock.frameCount() && clock.realTimeReached(p.dueRealTime);
    });
    for (Pending& p : due) {
        if (p.activation)
            completeActivation(p);
        else
            completeFetch(p);
    }
}

}  // namespace engine
