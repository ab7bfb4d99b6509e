#include "app/ScriptRunner.hpp"

#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/AdWords.hpp"
#include "app/ExitCode.hpp"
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
#include "engine/ui/Button.hpp"

namespace glasswalk {

namespace {

using Op = ScriptCommand::Op;

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

// True when the object's name and its nearest ancestors' names are the path's parts, last first.
bool endsWithPath(const engine::SceneObject& o, const std::vector<std::string>& parts) {
    const engine::SceneObject* at = &o;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!at || at->name() != *it) return false;
        at = at->parent();
    }
    return true;
}

std::string fullPath(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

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

}  // namespace

ScriptRunner::ScriptRunner(engine::HeadlessBackend& backend, TraceWriter* records)
    : backend_(backend), records_(records) {}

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
    struct Candidate {
        engine::SceneObject& object;
        engine::Button& button;
    };
    const std::vector<std::string> parts = splitPath(c.name);
    const engine::SceneObject* named = nullptr;
    std::vector<Candidate> withButton, shown;
    backend_.engine().forEachObject([&](engine::SceneObject& o) {
        if (!endsWithPath(o, parts)) return true;
        if (!named) named = &o;
        if (engine::Button* b = o.getComponent<engine::Button>()) {
            withButton.push_back({o, *b});
            if (o.activeInHierarchy()) shown.push_back({o, *b});
        }
        return true;
    });
    if (!named) return "tap: no scene object named '" + c.name + "'";
    if (withButton.empty()) return "tap: '" + fullPath(*named) + "' has no button";
    if (shown.empty()) return "tap: '" + fullPath(withButton.front().object) + "' is hidden";
    if (shown.size() > 1)
        return "tap: '" + c.name + "' is ambiguous: '" + fullPath(shown[0].object) + "' and '" +
               fullPath(shown[1].object) + "'" + (shown.size() > 2 ? " and more" : "") +
               "; write more of its path";
    const Candidate& target = shown.front();
    if (!target.button.live()) return "tap: the button of '" + fullPath(target.object) + "' is disabled";
    if (!target.button.interactable()) return "tap: '" + fullPath(target.object) + "' is not interactable";
    // A full-screen ad covers the game; only its own buttons can be pressed.
    const engine::Services& services = backend_.engine().services();
    if (auto cover = services.coveredBy(); cover && !services.stage().isSandboxView(target.object))
        return "tap: '" + fullPath(target.object) + "' is covered by " + *cover + " on show";
    target.button.press();
    backend_.runFrame();
    return {};
}

ScriptRunner::Result ScriptRunner::run(const Script& script) {
    engine::Engine& eng = backend_.engine();
    for (const ScriptCommand& c : script.commands()) {
        if (eng.quitRequested()) break;
        std::string failure;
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
                backend_.jumpDate(std::chrono::microseconds(std::llround(c.seconds * 1e6)));
                break;
            case Op::Analytics:
                if (auto* sandbox = dynamic_cast<engine::SandboxAnalytics*>(&eng.services().analytics())) {
                    sandbox->queueOutcome(analyticsOutcome(c));
                } else {
                    failure = "analytics: this run's analytics service is not the sandbox";
                }
                break;
            case Op::Quit:
                return {};
        }
        if (!failure.empty()) return {kExitUsage, ScriptError(c.line, failure).what()};
    }
    return {};
}

}  // namespace glasswalk
