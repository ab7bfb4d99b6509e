#include "app/ScriptRunner.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/AdWords.hpp"
#include "app/ExitCode.hpp"
#include "app/LayoutWriter.hpp"
#include "app/SceneButtons.hpp"
#include "app/ScriptError.hpp"
#include "app/TraceWriter.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/input/Input.hpp"
#include "engine/services/SandboxAdNetwork.hpp"
#include "engine/services/SandboxAnalytics.hpp"
#include "engine/services/SandboxConsent.hpp"
#include "engine/services/SandboxMediation.hpp"
#include "engine/services/SandboxRemoteConfig.hpp"
#include "engine/services/Services.hpp"

namespace glasswalk {

namespace {

using Op = ScriptCommand::Op;

// Seconds of the device's whole date range: no clock jump can move it further.
constexpr double kLongestJump =
    static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(engine::Device::kLatestDate -
                                                                         engine::Device::kEarliestDate)
                            .count());

// `until` matching: a log line on a piece of its text; any other record on its "name", else its
// "what"; a record with neither only by "*".
bool recordMatches(std::string_view kind, const engine::Trace::Members& members, const ScriptCommand& c) {
    if (kind != c.kind) return false;
    if (c.name == "*") return true;
    const char* key = kind == "log"              ? "text"
                      : members.contains("name") ? "name"
                      : members.contains("what") ? "what"
                                                 : nullptr;
    if (!key) return false;
    const auto& value = members[key];
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return kind == "log" ? text.find(c.name) != std::string::npos : text == c.name;
}

engine::SandboxAnalytics::Outcome analyticsOutcome(const ScriptCommand& c) {
    using Kind = engine::SandboxAnalytics::Outcome::Kind;
    if (c.name == "unavailable") return {Kind::Unavailable};
    if (c.name == "late") return {Kind::Late, c.seconds};
    if (c.name == "never") return {Kind::Never};
    return {Kind::Available};
}

engine::SandboxConsent::Outcome consentOutcome(const ScriptCommand& c) {
    using Kind = engine::SandboxConsent::Outcome::Kind;
    const Kind kind = c.name == "form_accept"    ? Kind::FormAccept
                      : c.name == "form_decline" ? Kind::FormDecline
                      : c.name == "info_error"   ? Kind::InfoError
                      : c.name == "form_error"   ? Kind::FormError
                      : c.name == "never"        ? Kind::Never
                                                 : Kind::NotRequired;
    return {kind, c.seconds};
}

engine::SandboxRemoteConfig::FetchOutcome fetchOutcome(const ScriptCommand& c) {
    using Kind = engine::SandboxRemoteConfig::FetchOutcome::Kind;
    if (c.name == "fail") return {Kind::Fail};
    if (c.name == "late") return {Kind::Late, c.seconds};
    if (c.name == "never") return {Kind::Never};
    return {Kind::Ok};
}

// Queues an outcome on the sandbox that serves the format, or acts on its view on show.
template <typename Sandbox>
std::string queueAd(Sandbox& sandbox, typename Sandbox::Format format, const ScriptCommand& c) {
    const AdWords::Word& w = *AdWords::find(c.kind, c.name);
    const engine::SandboxAdOutcome outcome{w.kind, c.seconds};
    switch (w.queue) {
        case AdWords::Queue::Load:
            sandbox.queueLoad(format, outcome);
            return {};
        case AdWords::Queue::Show:
            sandbox.queueShow(format, outcome);
            return {};
        case AdWords::Queue::Action:
            break;
    }
    if (auto why = sandbox.act(format, w.action)) return "ad " + c.kind + " " + c.name + ": " + *why;
    return {};
}

std::string runAd(engine::Services& services, const ScriptCommand& c) {
    using M = engine::SandboxMediation::Format;
    using N = engine::SandboxAdNetwork::Format;
    const std::string& f = c.kind;
    if (f == "interstitial" || f == "rewarded" || f == "banner") {
        auto* sandbox = dynamic_cast<engine::SandboxMediation*>(&services.mediation());
        if (!sandbox) return "ad: this run's mediation service is not the sandbox";
        return queueAd(*sandbox,
                       f == "interstitial" ? M::Interstitial
                       : f == "rewarded"   ? M::Rewarded
                                           : M::Banner,
                       c);
    }
    auto* sandbox = dynamic_cast<engine::SandboxAdNetwork*>(&services.adNetwork());
    if (!sandbox) return "ad: this run's ad network service is not the sandbox";
    return queueAd(*sandbox,
                   f == "app_open"      ? N::AppOpen
                   : f == "collapsible" ? N::Collapsible
                   : f == "mrec"        ? N::Mrec
                                        : N::Native,
                   c);
}

std::string secondsText(double s) {
    std::string text = std::to_string(s);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// The commands a person's hand makes, which the bot makes instead while it plays.
bool takesInput(Op op) {
    switch (op) {
        case Op::TouchDown:
        case Op::TouchMove:
        case Op::TouchHold:
        case Op::TouchUp:
        case Op::MouseDown:
        case Op::MouseMove:
        case Op::MouseUp:
        case Op::Drag:
        case Op::Tap:
        case Op::Key:
            return true;
        default:
            return false;
    }
}

}  // namespace

ScriptRunner::ScriptRunner(engine::HeadlessBackend& backend, TraceWriter* records, bool botPlays)
    : backend_(backend), records_(records), botPlays_(botPlays) {}

bool ScriptRunner::runUntil(const ScriptCommand& c) {
    if (!records_) throw std::logic_error("until needs the trace's records; the runner was given none");
    bool seen = false;
    records_->setObserver([&](std::string_view kind, const engine::Trace::Members& members) {
        if (recordMatches(kind, members, c)) seen = true;
    });
    // Real seconds: a stopped game clock must not stall the run.
    const bool met = backend_.runUntil([&] { return seen; }, engine::HeadlessBackend::framesIn(c.seconds)) ||
                     backend_.engine().quitRequested();
    records_->setObserver(nullptr);
    return met;
}

std::string ScriptRunner::tap(const ScriptCommand& c) {
    std::string failure = SceneButtons::Press(backend_.engine(), c.name);
    if (failure.empty()) backend_.runFrame();
    return failure;
}

ScriptRunner::Result ScriptRunner::run(const Script& script) {
    engine::Engine& eng = backend_.engine();
    for (const ScriptCommand& c : script.commands()) {
        if (eng.quitRequested()) break;
        std::string failure;
        if (botPlays_ && takesInput(c.op)) {
            const std::string word = c.source.substr(0, c.source.find(' '));
            return {kExitUsage, ScriptError(c.line, word + ": the autoplay bot has the input").what()};
        }
        switch (c.op) {
            case Op::Wait:
                backend_.runFrames(engine::HeadlessBackend::framesIn(c.seconds));
                break;
            case Op::Frames:
                backend_.runFrames(c.count);
                break;
            case Op::Until:
                if (!runUntil(c))
                    return {kExitTimeout, ScriptError(c.line, c.source + ": no such record within " +
                                                                  secondsText(c.seconds) + " s")
                                              .what()};
                break;
            case Op::TouchDown:
                backend_.touchDown(c.at);
                backend_.runFrame();
                break;
            case Op::TouchMove:
                backend_.touchMove(c.at);
                backend_.runFrame();
                break;
            case Op::TouchHold:
                backend_.runFrame();
                break;
            case Op::TouchUp:
                backend_.touchUp();
                backend_.runFrame();
                break;
            case Op::MouseDown:
                // The pointer gets there in a frame of its own, as a hand would move it, so the
                // press frame carries no movement.
                if (backend_.viewportToScreen(c.at) != eng.input().mousePosition()) {
                    backend_.mouseMove(c.at);
                    backend_.runFrame();
                }
                backend_.mouseButton(true);
                backend_.runFrame();
                break;
            case Op::MouseMove:
                backend_.mouseMove(c.at);
                backend_.runFrame();
                break;
            case Op::MouseUp:
                backend_.mouseButton(false);
                backend_.runFrame();
                break;
            case Op::Drag:
                backend_.drag(c.dx, c.seconds);
                break;
            case Op::Tap:
                failure = tap(c);
                break;
            case Op::Key:
                // The only key so far; the press is seen in the frame it runs.
                backend_.keyPress(engine::Key::Escape);
                backend_.runFrame();
                break;
            case Op::Network:
                backend_.setReachability(c.on ? engine::Reachability::ViaLocalNetwork
                                              : engine::Reachability::NotReachable);
                break;
            case Op::Focus:
                backend_.setFocus(c.on);
                break;
            case Op::Ad:
                failure = runAd(eng.services(), c);
                break;
            case Op::Consent:
                if (auto* sandbox = dynamic_cast<engine::SandboxConsent*>(&eng.services().consent()))
                    sandbox->queueOutcome(consentOutcome(c));
                else
                    failure = "consent: this run's consent service is not the sandbox";
                break;
            case Op::Remote:
                if (auto* sandbox =
                        dynamic_cast<engine::SandboxRemoteConfig*>(&eng.services().remoteConfig())) {
                    if (auto why = sandbox->serve(c.kind, c.on ? std::optional(c.name) : std::nullopt))
                        failure = "remote: " + *why;
                } else {
                    failure = "remote: this run's remote-config service is not the sandbox";
                }
                break;
            case Op::Fetch:
                if (auto* sandbox =
                        dynamic_cast<engine::SandboxRemoteConfig*>(&eng.services().remoteConfig()))
                    sandbox->queueFetch(fetchOutcome(c));
                else
                    failure = "fetch: this run's remote-config service is not the sandbox";
                break;
            case Op::Clock:
                // Limited before the conversion: the device's date stops at its latest anyway, and
                // llround of a number beyond 64 bits is undefined.
                backend_.jumpDate(
                    std::chrono::microseconds(std::llround(std::min(c.seconds, kLongestJump) * 1e6)));
                break;
            case Op::Analytics:
                if (auto* sandbox = dynamic_cast<engine::SandboxAnalytics*>(&eng.services().analytics())) {
                    sandbox->queueOutcome(analyticsOutcome(c));
                } else {
                    failure = "analytics: this run's analytics service is not the sandbox";
                }
                break;
            case Op::Screenshot:
                failure = screenshot_ ? screenshot_(c.name) : kNeedsWindow;
                if (!failure.empty() && screenshot_) failure = "screenshot: " + failure;
                break;
            case Op::Layout:
                failure = LayoutWriter::Write(eng, c.name);
                if (!failure.empty()) failure = "layout: " + failure;
                break;
            case Op::Quit:
                return {};
        }
        if (!failure.empty()) return {kExitUsage, ScriptError(c.line, failure).what()};
    }
    return {};
}

}  // namespace glasswalk
