/*
 * Answers dependency checks from a queue of scripted outcomes and writes events to the trace. A
 * check takes one outcome and, unless that outcome is Never, parks its callback in pending_;
 * update() later takes out the entries that are due and calls them, so an answer arrives only if
 * update() keeps being called.
 */
#include "engine/services/SandboxAnalytics.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameClock.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/TakeDue.hpp"

namespace engine {

SandboxAnalytics::SandboxAnalytics(Trace& trace, const GameClock& clock) : trace_(trace), clock_(clock) {}

void SandboxAnalytics::checkDependencies(DependencyCallback done) {
    Outcome outcome;
    if (!outcomes_.empty()) {
        outcome = outcomes_.front();
        outcomes_.pop_front();
    }
    trace_.record("service", "name", "analytics", "what", "started");
    // The outcome is used up and the start recorded, but nothing is parked, so `done` is dropped
    // uncalled.
    if (outcome.kind == Outcome::Kind::Never) return;
    const DependencyStatus status = outcome.kind == Outcome::Kind::Unavailable ? DependencyStatus::Unavailable
                                                                               : DependencyStatus::Available;
    // Late with 3 seconds falls due at realTime() + 3; other kinds ignore `seconds`.
    const double delay = outcome.kind == Outcome::Kind::Late ? outcome.seconds : 0;
    pending_.push_back({status, clock_.frameCount(), clock_.realTime() + delay, std::move(done)});
}

void SandboxAnalytics::logEvent(std::string_view name, const AnalyticsParameters& parameters) {
    if (!trace_.on()) return;
    Trace::Members params = Trace::Members::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    trace_.record("analytics", "name", name, "params", std::move(params));
}

void SandboxAnalytics::update() {
    // With no delay the time is already reached in the frame of the check, and only the frame test
    // holds the answer back.
    std::vector<Pending> due = takeDue(pending_, [&](const Pending& p) {
        return p.askedInFrame < clock_.frameCount() && clock_.realTimeReached(p.dueRealTime);
    });
    // A callback may start a new check: that one goes into pending_, not into the list walked
    // here.
    for (Pending& p : due) {
        trace_.record("service", "name", "analytics", "what",
                      p.status == DependencyStatus::Available ? "ready" : "failed");
        if (p.done) p.done(p.status);
    }
}

}  // namespace engine
