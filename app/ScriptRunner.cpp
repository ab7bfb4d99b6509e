/*
 * Plays a parsed script against the headless backend, frame by frame. start() rewinds to the first
 * command; step() then begins commands in order until one leaves a closure in frames_, and calls
 * that closure once per frame until it returns false. Commands that leave none, such as network or
 * the sandbox outcomes, are carried out at once and the next command begins in the same step.
 * end() closes the run with its result, whether the script ran out, the engine was asked to quit
 * or a command failed. The script is held by pointer, so it must outlive the run.
 */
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
    // With "level", a log text "level 3 loaded" matches, but a record named "level_start" does
    // not: names must be equal.
    return kind == "log" ? text.find(c.name) != std::string::npos : text == c.name;
}

// The seconds matter only for "late". A word not listed falls through to Available, so a new word
// needs its own line here.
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
    // The result is used unchecked, so kind and name must be a pair the table knows.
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
    // Only Action words get here. They act now instead of queuing, so they can fail at once, and
    // the reason is put behind the command's own words.
    if (auto why = sandbox.act(format, w.action)) return "ad " + c.kind + " " + c.name + ": " + *why;
    return {};
}

// The run's service as the sandbox a script command drives; null, and `failure` says why, when the
// run has another.
template <typename Sandbox, typename Service>
Sandbox* sandboxOf(Service& service, const char* command, const char* serviceName, std::string& failure) {
    auto* sandbox = dynamic_cast<Sandbox*>(&service);
    if (!sandbox)
        failure = std::string(command) + ": this run's " + serviceName + " service is not the sandbox";
    return sandbox;
}

std::string runAd(engine::Services& services, const ScriptCommand& c) {
    using M = engine::SandboxMediation::Format;
    using N = engine::SandboxAdNetwork::Format;
    const std::string& f = c.kind;
    std::string failure;
    // These three formats belong to the mediation service and the rest to the ad network; each
    // sandbox has its own Format enum, hence two separate calls.
    if (f == "interstitial" || f == "rewarded" || f == "banner") {
        auto* sandbox = sandboxOf<engine::SandboxMediation>(services.mediation(), "ad", "mediation", failure);
        if (!sandbox) return failure;
        return queueAd(*sandbox,
                       f == "interstitial" ? M::Interstitial
                       : f == "rewarded"   ? M::Rewarded
                                           : M::Banner,
                       c);
    }
    auto* sandbox = sandboxOf<engine::SandboxAdNetwork>(services.adNetwork(), "ad", "ad network", failure);
    if (!sandbox) return failure;
    return queueAd(*sandbox,
                   f == "app_open"      ? N::AppOpen
                   : f == "collapsible" ? N::Collapsible
                   : f == "mrec"        ? N::Mrec
                                        : N::Native,
                   c);
}

// The commands that queue an outcome on a sandbox service (or act on an ad view on show); what
// went wrong, empty on success.
std::string driveSandbox(engine::Services& services, const ScriptCommand& c) {
    std::string failure;
    switch (c.op) {
        case Op::Ad:
            return runAd(services, c);
        case Op::Consent:
            if (auto* sandbox =
                    sandboxOf<engine::SandboxConsent>(services.consent(), "consent", "consent", failure))
                sandbox->queueOutcome(consentOutcome(c));
            break;
        case Op::Remote:
            if (auto* sandbox = sandboxOf<engine::SandboxRemoteConfig>(services.remoteConfig(), "remote",
                                                                       "remote-config", failure)) {
                // nullopt, chosen by c.on and not by the text of the value, stands for a server
                // that holds no value.
                if (auto why = sandbox->serve(c.kind, c.on ? std::optional(c.name) : std::nullopt))
                    failure = "remote: " + *why;
            }
            break;
        case Op::Fetch:
            if (auto* sandbox = sandboxOf<engine::SandboxRemoteConfig>(services.remoteConfig(), "fetch",
                                                                       "remote-config", failure))
                sandbox->queueFetch(fetchOutcome(c));
            break;
        case Op::Analytics:
            if (auto* sandbox = sandboxOf<engine::SandboxAnalytics>(services.analytics(), "analytics",
                                                                    "analytics", failure))
                sandbox->queueOutcome(analyticsOutcome(c));
            break;
        default:
            // begin() passes on each op it does not handle itself, so an Op added without a case
            // ends in this exception instead of being skipped.
            throw std::logic_error("not a sandbox command: " + c.source);
    }
    return failure;
}

// to_string writes six decimals, and the point stops the trimming of zeros: 2.5 goes from
// "2.500000" to "2.5", and 60 from "60.000000" to "60." and then "60".
std::string secondsText(double s) {
    std::string text = std::to_string(s);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// The commands a person's hand makes, which the bot makes instead while it plays.
bool takesInput(Op op) {
    // Must agree with the cases of beginInput(): an op listed only here throws there, and an input
    // op left out here ends up in driveSandbox(), which throws too.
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

// records may be null as long as the script has no until; beginUntil() throws otherwise.
ScriptRunner::ScriptRunner(engine::HeadlessBackend& backend, TraceWriter* records, bool botPlays)
    : backend_(backend), records_(records), botPlays_(botPlays) {}

ScriptRunner::~ScriptRunner() {
    // The observer captures this runner, so a run dropped in the middle of an until would leave
    // the trace writer calling into a destroyed object. observing_ is set only once records_ is
    // known to be there, so it needs no null test.
    if (observing_) records_->setObserver(nullptr);
}

ScriptRunner::Result ScriptRunner::run(const Script& script) {
    start(script);
    while (step()) {
    }
    return result_;
}

void ScriptRunner::start(const Script& script) {
    script_ = &script;
    next_ = 0;
    ended_ = false;
    result_ = {};
    frames_ = nullptr;
}

void ScriptRunner::end(Result result) {
    result_ = std::move(result);
    ended_ = true;
    frames_ = nullptr;
}

bool ScriptRunner::step() {
    while (!ended_) {
        if (frames_) {
            // True means a frame was run, and step() hands control back to its caller; false means
            // the command is finished, and the loop moves on without spending a frame.
            if (frames_()) return true;
            frames_ = nullptr;
            continue;
        }
        const std::vector<ScriptCommand>& commands = script_->commands();
        // The quit request is checked before each command, so a quit in mid-script ends the run
        // with the same default result as a script that ran out.
        if (next_ == commands.size() || backend_.engine().quitRequested()) {
            end({});
            break;
        }
        begin(commands[next_++]);
    }
    return false;
}

// The count lives in the closure and so survives between calls of step(). With 3, three calls run
// a frame and the fourth returns false; with 0 no frame runs.
void ScriptRunner::frames(std::int64_t n) {
    frames_ = [this, left = n]() mutable {
        if (left <= 0 || backend_.engine().quitRequested()) return false;
        --left;
        backend_.runFrame();
        return true;
    };
}

void ScriptRunner::oneFrame() {
    // Unlike frames(1), this does not look at quitRequested(), so input just handed over still
    // gets its frame when the press itself asked to quit.
    frames_ = [this, left = 1]() mutable {
        if (left-- <= 0) return false;
        backend_.runFrame();
        return true;
    };
}

void ScriptRunner::beginUntil(const ScriptCommand& c) {
    if (!records_) throw std::logic_error("until needs the trace's records; the runner was given none");
    // The flag is cleared and the observer set only now, so a matching record written before this
    // command began does not count.
    untilSeen_ = false;
    records_->setObserver([this, &c](std::string_view kind, const engine::Trace::Members& members) {
        if (recordMatches(kind, members, c)) untilSeen_ = true;
    });
    observing_ = true;
    // Real seconds: a stopped game clock must not stall the run.
    frames_ = [this, &c, ran = std::int64_t{0},
               most = engine::HeadlessBackend::framesIn(c.seconds)]() mutable {
        const bool quit = backend_.engine().quitRequested();
        // The observer sets untilSeen_ during runFrame() and the next call reads it, so a match in
        // the last allowed frame still succeeds: with most at 60, the 61st call finds the flag set
        // and reports no timeout.
        if (!untilSeen_ && ran < most && !quit) {
            ++ran;
            backend_.runFrame();
            return true;
        }
        records_->setObserver(nullptr);
        observing_ = false;
        // Quitting while waiting is no timeout; step() then ends the run with the default result.
        if (!untilSeen_ && !quit)
            end({kExitTimeout,
                 ScriptError(c.line, c.source + ": no such record within " + secondsText(c.seconds) + " s")
                     .what()});
        return false;
    };
}

void ScriptRunner::beginTap(const ScriptCommand& c) {
    std::string failure = SceneButtons::Press(backend_.engine(), c.name);
    if (!failure.empty()) {
        end({kExitUsage, ScriptError(c.line, failure).what()});
        return;
    }
    oneFrame();
}

void ScriptRunner::begin(const ScriptCommand& c) {
    engine::Engine& eng = backend_.engine();
    if (takesInput(c.op)) {
        if (!botPlays_) {
            beginInput(c);
            return;
        }
        const std::string word = c.source.substr(0, c.source.find(' '));
        end({kExitUsage, ScriptError(c.line, word + ": the autoplay bot has the input").what()});
        return;
    }
    std::string failure;
    switch (c.op) {
        case Op::Wait:
            frames(engine::HeadlessBackend::framesIn(c.seconds));
            break;
        case Op::Frames:
            frames(c.count);
            break;
        case Op::Until:
            beginUntil(c);
            break;
        case Op::Network:
            backend_.setReachability(c.on ? engine::Reachability::ViaLocalNetwork
                                          : engine::Reachability::NotReachable);
            break;
        case Op::Focus:
            backend_.setFocus(c.on);
            break;
        case Op::Clock:
            // Limited before the conversion: the device's date stops at its latest anyway, and
            // llround of a number beyond 64 bits is undefined.
            backend_.jumpDate(
                std::chrono::microseconds(std::llround(std::min(c.seconds, kLongestJump) * 1e6)));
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
            end({});
            return;
        default:
            failure = driveSandbox(eng.services(), c);
            break;
    }
    // Failures gather here so that the line number and kExitUsage are added in one place; an empty
    // string means success.
    if (!failure.empty()) end({kExitUsage, ScriptError(c.line, failure).what()});
}

void ScriptRunner::beginInput(const ScriptCommand& c) {
    switch (c.op) {
        case Op::TouchDown:
            backend_.touchDown(c.at);
            break;
        case Op::TouchMove:
            backend_.touchMove(c.at);
            break;
        case Op::TouchUp:
            backend_.touchUp();
            break;
        case Op::MouseDown:
            // The pointer gets there in a frame of its own, as a hand would move it, so the
            // press frame carries no movement.
            if (backend_.viewportToScreen(c.at) != backend_.engine().input().mousePosition()) {
                // Call 0 moves and runs a frame, call 1 presses and runs a frame, and call 2
                // returns false, so the command takes two frames.
                frames_ = [this, at = c.at, next = 0]() mutable {
                    if (next == 0) backend_.mouseMove(at);
                    if (next == 1) backend_.mouseButton(true);
                    if (next++ > 1) return false;
                    backend_.runFrame();
                    return true;
                };
                // Falling through to oneFrame() would replace the closure just set, and the press
                // would be lost.
                return;
            }
            backend_.mouseButton(true);
            break;
        case Op::MouseMove:
            backend_.mouseMove(c.at);
            break;
        case Op::MouseUp:
            backend_.mouseButton(false);
            break;
        case Op::Drag:
            backend_.startDrag(c.dx, c.seconds);
            // The return value goes straight to step(), so dragFrame() must give true after a
            // frame it ran and false once the drag is over.
            frames_ = [this] { return backend_.dragFrame(); };
            return;
        case Op::Tap:
            beginTap(c);
            return;
        case Op::Key:
            // The only key so far; the press is seen in the frame it runs.
            backend_.keyPress(engine::Key::Escape);
            break;
        // Nothing is sent to the backend, but the break still leads to oneFrame(), so a hold lasts
        // one frame.
        case Op::TouchHold:  // the finger stays
            break;
        default:
            throw std::logic_error("not an input command: " + c.source);
    }
    // Input handed over above gets a frame before the next command begins, so a touch down
    // followed by a touch up falls into two separate frames.
    oneFrame();
}

}  // namespace glasswalk
