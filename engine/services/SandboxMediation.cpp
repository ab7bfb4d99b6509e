/*
 * Simulates an ad SDK by answering loads, shows and clicks with scripted outcomes. Requests queue
 * a callback through later, and update runs it on a later frame, so answers do not arrive inside
 * the call that asked. Full-screen shows become objects in shows_ that update steps forward and
 * that report back through a callback; the banner is one state record which refreshBanner turns
 * into an open or closed view. Loads made after start but before it completes wait for it, while
 * loads and shows made before start fail. Nothing queued is answered until update is called.
 */
#include "engine/services/SandboxMediation.hpp"

#include <utility>

#include "engine/core/GameClock.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/RaiseEvent.hpp"
#include "engine/services/SandboxFullScreenAd.hpp"
#include "engine/services/SandboxStage.hpp"
#include "engine/services/TakeDue.hpp"

namespace engine {

namespace {

using Kind = SandboxAdOutcome::Kind;
using Step = SandboxFullScreenAd::Step;
using Format = SandboxMediation::Format;

// The names are string literals, so the returned view stays valid for the whole run and callbacks
// may keep it.
constexpr std::string_view formatName(Format f) {
    return f == Format::Interstitial ? "interstitial" : f == Format::Rewarded ? "rewarded" : "banner";
}

MediationService::ImpressionData impressionOf(Format f) {
    switch (f) {
        case Format::Interstitial:
            return {std::string(SandboxMediation::kAdNetwork), "Sandbox Interstitial",
                    "sandbox-interstitial-1", "interstitial", SandboxMediation::kRevenue};
        case Format::Rewarded:
            return {std::string(SandboxMediation::kAdNetwork), "Sandbox Rewarded", "sandbox-rewarded-1",
                    "rewarded_video", SandboxMediation::kRevenue};
        // Leaves the switch for the return at the end, which also covers a value outside the enum.
        case Format::Banner:
            break;
    }
    return {std::string(SandboxMediation::kAdNetwork), "Sandbox Banner", "sandbox-banner-1", "banner",
            SandboxMediation::kRevenue};
}

// Shared by loads and shows made before start. Code 1 means this case, 2 a load with nothing to
// fill, 3 a show with no ad ready and 4 a show that failed.
const AdError kNotStarted{1, "the mediation has not been started"};

}  // namespace

SandboxMediation::SandboxMediation(SandboxStage& stage) : stage_(stage) {}

// The stage must outlive this object, because the banner's view is closed through it here. The
// full-screen ads go first, while the members their step callbacks use still exist. The banner
// panel holds a pressed callback with this pointer, so it must not stay open afterwards.
SandboxMediation::~SandboxMediation() {
    shows_.clear();
    if (banner_.view)
        if (SandboxViews* views = stage_.views()) views->close(*banner_.view);
}

SandboxAdOutcome SandboxMediation::take(std::deque<SandboxAdOutcome>& queue, SandboxAdOutcome fallback) {
    if (queue.empty()) return fallback;
    SandboxAdOutcome o = queue.front();
    queue.pop_front();
    return o;
}

// Stamps the callback with the current frame and a due time in real seconds. Asked in frame 10
// with a delay of 2.5, it runs in the first update after frame 10 that comes at least 2.5 seconds
// later. Pass needsStart as false for answers that must come even if the mediation never starts.
void SandboxMediation::later(std::function<void()> run, double delay, bool needsStart) {
    pending_.push_back(
        {stage_.clock().frameCount(), stage_.clock().realTime() + delay, needsStart, std::move(run)});
}

void SandboxMediation::setMetaData(std::string_view key, std::string_view value) {
    metaData_[std::string(key)] = std::string(value);
}

void SandboxMediation::start(std::string_view appKey, StartCallback done) {
    // A second start is ignored whole: its key is not stored and its callback is never called.
    if (started_) return;
    started_ = true;
    appKey_ = std::string(appKey);
    stage_.trace().record("service", "name", "mediation", "what", "started");
    later(
        [this, done = std::move(done)] {
            // Set before done runs, so the game's callback already sees a completed start. Loads
            // that waited for it become due from the next update on.
            startCompleted_ = true;
            stage_.trace().record("service", "name", "mediation", "what", "ready");
            if (done) done();
            // Rewarded ads load by themselves once the SDK runs.
            later([this] { rewardedLoaded(); });
        },
        0, false);
}

// Reports one paid impression, first to the trace and then to the listener. A format name other
// than the two full-screen ones counts as the banner.
void SandboxMediation::impression(std::string_view format, std::string_view placement) {
    stage_.recordAd(format, "paid", {}, placement);
    const Format f = format == "interstitial" ? Format::Interstitial
                     : format == "rewarded"   ? Format::Rewarded
                                              : Format::Banner;
    raiseEvent(impressions_, impressionOf(f));
}

// ---------------------------------------------------------------- interstitial

void SandboxMediation::loadInterstitial() {
    stage_.recordAd("interstitial", "requested");
    auto failed = [this](AdError error) {
        return [this, error] {
            stage_.recordAd("interstitial", "failed", "load");
            raiseEvent(interstitialEvents_.loadFailed, error);
        };
    };
    // This failure takes no outcome from the load queue, and it must not wait for a start that may
    // never come.
    if (!started_) {
        later(failed(kNotStarted), 0, false);
        return;
    }
    const SandboxAdOutcome o = take(queues_[index(Format::Interstitial)].load, {Kind::Fill});
    auto loaded = [this] {
        interstitialReady_ = true;
        stage_.recordAd("interstitial", "loaded");
        raiseEvent(interstitialEvents_.ready);
    };
    // At most one of these three applies. An outcome of another kind is used up and the load gets
    // no answer.
    if (o.kind == Kind::Fill) later(loaded);
    if (o.kind == Kind::FillAfter) later(loaded, o.seconds);
    if (o.kind == Kind::FailLoad) later(failed({2, "the sandbox had no interstitial to fill"}));
}

void SandboxMediation::showInterstitial(std::string_view placement) {
    // Readiness is set by the loaded callback, so a show right after a load still fails here. Such
    // a failure leaves the show queue untouched.
    if (!started_ || !interstitialReady_) {
        later(
            [this, p = std::string(placement),
             error = started_ ? AdError{3, "no interstitial is ready"} : kNotStarted] {
                stage_.recordAd("interstitial", "failed", "show", p);
                raiseEvent(interstitialEvents_.showFailed, error);
            },
            0, false);
        return;
    }
    // One load serves one show. The game has to load again, even when the show itself fails.
    interstitialReady_ = false;
    showFullScreen(Format::Interstitial, take(queues_[index(Format::Interstitial)].show, {Kind::Close, 1}),
                   std::string(placement));
}

// ---------------------------------------------------------------- rewarded

void SandboxMediation::rewardedLoaded() {
    // Keeps a second load from announcing an ad that is already there, or from adding one while
    // another is on show.
    if (rewardedReady_ || rewardedOnShow_) return;
    rewardedReady_ = true;
    stage_.recordAd("rewarded", "loaded");
    raiseEvent(rewardedEvents_.availabilityChanged, true);
}

// Asking can change state: a scripted Unavailable at the front of the show queue is used up by the
// question. With one queued and an ad ready, the first call returns false and the second true.
bool SandboxMediation::isRewardedAvailable() {
    if (!startCompleted_ || !rewardedReady_ || rewardedOnShow_) return false;
    auto& queue = queues_[index(Format::Rewarded)].show;
    if (!queue.empty() && queue.front().kind == Kind::Unavailable) {
        queue.pop_front();
        return false;
    }
    return true;
}

void SandboxMediation::showRewarded(std::string_view placement) {
    if (!started_ || !rewardedReady_ || rewardedOnShow_) {
        later(
            [this, p = std::string(placement),
             error = started_ ? AdError{3, "no rewarded ad is available"} : kNotStarted] {
                stage_.recordAd("rewarded", "failed", "show", p);
                raiseEvent(rewardedEvents_.showFailed, error);
            },
            0, false);
        return;
    }
    rewardedReady_ = false;
    // Stays set until the ad reports Closed or ShowFailed, and blocks further shows and reloads
    // until then.
    rewardedOnShow_ = true;
    showFullScreen(Format::Rewarded, take(queues_[index(Format::Rewarded)].show, {Kind::Reward, 1}),
                   std::string(placement));
}

// ---------------------------------------------------------------- both full-screen formats

void SandboxMediation::showFullScreen(Format format, SandboxAdOutcome outcome, std::string placement) {
    // Turns the steps of a full-screen ad into trace records and game events. The callback takes
    // its own copy of the placement, since it runs long after this call has returned.
    const std::string_view name = formatName(format);
    auto deliver = [this, format, name, placement](Step step) {
        const bool rewarded = format == Format::Rewarded;
        switch (step) {
            case Step::Opened:
                stage_.recordAd(name, "shown", {}, placement);
                if (rewarded) {
                    // The shown ad is used up; the next one loads after the close.
                    raiseEvent(rewardedEvents_.availabilityChanged, false);
                    raiseEvent(rewardedEvents_.opened);
                } else {
                    raiseEvent(interstitialEvents_.opened);
                    raiseEvent(interstitialEvents_.showSucceeded);
                }
                return;
            case Step::Paid:
                impression(name, placement);
                return;
            case Step::Clicked:
                stage_.recordAd(name, "clicked", {}, placement);
                raiseEvent(rewarded ? rewardedEvents_.clicked : interstitialEvents_.clicked);
                return;
            case Step::Rewarded:
                stage_.recordAd(name, "rewarded", {}, placement);
                raiseEvent(rewardedEvents_.rewarded, Reward{placement, "Reward", 1});
                return;
            case Step::Closed:
            case Step::ShowFailed: {
                const bool failed = step == Step::ShowFailed;
                if (failed)
                    stage_.recordAd(name, "failed", "show", placement);
                else
                    stage_.recordAd(name, "closed", {}, placement);
                if (rewarded) {
                    // Cleared before the events below, so a handler finds no ad on show any more.
                    // The next ad loads on a later frame, so availability is still false inside
                    // the handler.
                    rewardedOnShow_ = false;
                    later([this] { rewardedLoaded(); });
                }
                const AdError error{4, "the sandbox failed to show the ad"};
                if (rewarded) {
                    if (failed) raiseEvent(rewardedEvents_.showFailed, error);
                    if (!failed) raiseEvent(rewardedEvents_.closed);
                } else {
                    if (failed) raiseEvent(interstitialEvents_.showFailed, error);
                    if (!failed) raiseEvent(interstitialEvents_.closed);
                }
                return;
            }
        }
    };
    // Held by pointer, so an ad keeps its address when a handler starts another show and the
    // vector grows during update.
    shows_.push_back(std::make_unique<SandboxFullScreenAd>(
        stage_, name, std::string(name), SandboxFullScreenAd::planFor(outcome), std::move(deliver)));
}

// ---------------------------------------------------------------- banner

void SandboxMediation::loadBanner(BannerSize size, bool adaptive, BannerPosition position) {
    stage_.recordAd("banner", "requested");
    auto failed = [this](AdError error) {
        return [this, error] {
            stage_.recordAd("banner", "failed", "load");
            raiseEvent(bannerEvents_.loadFailed, error);
        };
    };
    if (!started_) {
        later(failed(kNotStarted), 0, false);
        return;
    }
    // Canvas units of the 1080-wide reference: 3 for every density-independent point.
    banner_.width = adaptive || size == BannerSize::Smart ? 0.0f : 960.0f;
    // In points these are 90 and 50 high, times 3 for 270 and 150; the fixed width of 960 is 320
    // points.
    banner_.height = size == BannerSize::Large ? 270.0f : 150.0f;
    banner_.place = position == BannerPosition::Top ? SandboxViews::Place::Top : SandboxViews::Place::Bottom;
    // Numbers this load. The count rises even if the load then fails, so an earlier load still
    // waiting finds a different number and drops its answer.
    const std::uint64_t load = ++bannerLoads_;
    const SandboxAdOutcome o = take(queues_[index(Format::Banner)].load, {Kind::Fill});
    auto loaded = [this, load] {
        if (load != bannerLoads_) return;  // a later load or a destroy replaced it
        // A banner already on show is resized in place, so no further visible or hidden record is
        // made.
        if (banner_.view)
            if (SandboxViews* views = stage_.views())
                views->resize(*banner_.view, banner_.width, banner_.height);
        banner_.loaded = true;
        banner_.paid = false;
        stage_.recordAd("banner", "loaded");
        raiseEvent(bannerEvents_.loaded);
        refreshBanner();
    };
    if (o.kind == Kind::Fill) later(loaded);
    if (o.kind == Kind::FillAfter) later(loaded, o.seconds);
    if (o.kind == Kind::FailLoad) later(failed({2, "the sandbox had no banner to fill"}));
}

// Brings the view in line with the loaded and hidden flags; call it after changing either. A
// loaded banner shows without displayBanner, while hideBanner before the load keeps it off until
// displayBanner.
void SandboxMediation::refreshBanner() {
    SandboxViews* views = stage_.views();
    const bool visible = banner_.loaded && !banner_.hidden;
    if (visible && !banner_.view) {
        SandboxViews::Panel panel;
        panel.name = "TestAd_banner";
        panel.place = banner_.place;
        panel.width = banner_.width;
        panel.height = banner_.height;
        panel.title = "Test ad: banner";
        panel.detail = "sandbox mediation banner";
        panel.pressed = [this] { act(Format::Banner, SandboxAdOutcome::Action::Click); };
        // Without views the id is 0, yet the optional holds a value. The banner then still counts
        // as on show, and its records, clicks and payment go on as usual.
        banner_.view = views ? views->open(std::move(panel)) : 0;
        stage_.recordAd("banner", "visible");
        // Hiding and displaying the same load opens a new view but pays nothing more.
        if (!banner_.paid) {
            banner_.paid = true;
            later([this, load = bannerLoads_] {
                // The impression is dropped if the banner was destroyed or loaded anew in the
                // meantime.
                if (load == bannerLoads_) impression("banner", {});
            });
        }
    } else if (!visible && banner_.view) {
        if (views) views->close(*banner_.view);
        banner_.view.reset();
        stage_.recordAd("banner", "hidden");
    }
}

void SandboxMediation::displayBanner() {
    banner_.hidden = false;
    refreshBanner();
}

void SandboxMediation::hideBanner() {
    banner_.hidden = true;
    refreshBanner();
}

void SandboxMediation::destroyBanner() {
    // The view has to be closed first, because the reset below forgets its id.
    if (banner_.view)
        if (SandboxViews* views = stage_.views()) views->close(*banner_.view);
    banner_ = {};
    // The counter lives outside banner_ so that the reset cannot restart it. Raising it voids
    // loads and impressions still waiting.
    ++bannerLoads_;
    stage_.recordAd("banner", "destroyed");
}

// Returns nullopt when the click is accepted, otherwise the reason. The click events follow from a
// later update, even if the banner is hidden before then.
std::optional<std::string> SandboxMediation::act(Format format, SandboxAdOutcome::Action action) {
    if (format != Format::Banner || action != SandboxAdOutcome::Action::Click)
        return "the " + std::string(formatName(format)) + " format has no such action";
    if (!banner_.view) return std::string("no banner is on show");
    later(
        [this] {
            stage_.recordAd("banner", "clicked");
            raiseEvent(bannerEvents_.clicked);
            raiseEvent(bannerEvents_.leftApplication);
        },
        0, false);
    return std::nullopt;
}

// ---------------------------------------------------------------- frame

void SandboxMediation::update() {
    const GameClock& clock = stage_.clock();
    // Due entries are judged before any of them runs. A load asked in the same frame as start
    // therefore misses the update that completes the start and is answered in the next one.
    // Callbacks that call later add to pending_, not to the list being run.
    std::vector<Pending> due = takeDue(pending_, [&](const Pending& p) {
        return p.askedInFrame < clock.frameCount() && clock.realTimeReached(p.dueRealTime) &&
               (!p.needsStart || startCompleted_);
    });
    for (Pending& p : due)
        p.run();
    // By index: a step's handler may show another ad, which starts on a later frame.
    for (std::size_t i = 0; i < shows_.size(); ++i)
        shows_[i]->update();
    // Removed after the loop, since erasing inside it would shift the indexes.
    std::erase_if(shows_, [](const auto& s) { return s->finished(); });
}

}  // namespace engine
