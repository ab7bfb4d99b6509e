/*
 * Plays an ad network locally: it answers loads and shows from scripted outcome queues, draws test
 * boxes on the stage and writes each step to the trace. Calls from ads, views and loaders check
 * state at once but put their answers into pending_ through later(), and update() runs them on a
 * later frame. App-open shows live in shows_ instead, and update() advances them step by step.
 * Banners, native ads and loaders belong to their callers, so the network keeps only handles and
 * looks them up again before raising an event. Loads fail until start() has completed on a later
 * frame.
 */
#include "engine/services/SandboxAdNetwork.hpp"

#include <utility>

#include "engine/core/GameClock.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/RaiseEvent.hpp"
#include "engine/services/SandboxAppOpenAd.hpp"
#include "engine/services/SandboxBannerView.hpp"
#include "engine/services/SandboxFullScreenAd.hpp"
#include "engine/services/SandboxNativeAd.hpp"
#include "engine/services/SandboxNativeAdLoader.hpp"
#include "engine/services/SandboxStage.hpp"
#include "engine/services/TakeDue.hpp"

namespace engine {

namespace {

using Kind = SandboxAdOutcome::Kind;
using Action = SandboxAdOutcome::Action;
using Step = SandboxFullScreenAd::Step;
using Format = SandboxAdNetwork::Format;

// The returned views point at string literals, so delayed callbacks may capture them without a
// copy. Native leaves the switch and shares the final return, which keeps a return on every path.
constexpr std::string_view formatName(Format f) {
    switch (f) {
        case Format::AppOpen:
            return "app_open";
        case Format::Collapsible:
            return "collapsible";
        case Format::Mrec:
            return "mrec";
        case Format::Native:
            break;
    }
    return "native";
}

// Only the size kind decides: anything that is not a medium rectangle counts as Collapsible, even
// when its request lacks the "collapsible" extra, and takes its outcomes from that queue.
Format formatOf(const SandboxBannerView& view) {
    return view.size().kind == AdSize::Kind::MediumRectangle ? Format::Mrec : Format::Collapsible;
}

const AdError kNotStarted{1, "the ad network has not been started"};

// Canvas units of the 1080-wide reference: 3 for every density-independent point.
constexpr float kUnitsPerPoint = 3.0f;
// Replaces the size's own height while a banner is expanded; 960 is half of the 1920-unit
// reference height.
constexpr float kExpandedHeight = 960.0f;

// Starts from a complete ad and damages one part for the kinds that test a layout's tolerance;
// other kinds get the ad unchanged. NoImage empties the image list but keeps the icon, ZeroHeight
// leaves one image of 1200 x 0, which a caller computing width / height must survive, and
// EmptyText blanks headline, body and call to action while advertiser, store and price stay.
SandboxNativeAd::Parts nativeParts(Kind kind) {
    SandboxNativeAd::Parts parts{"Sandbox native ad",
                                 "A test ad from the local sandbox.",
                                 "Install",
                                 "Sandbox Advertiser",
                                 "Sandbox Store",
                                 "Free",
                                 4.5,
                                 NativeAd::Image{"", 128, 128},
                                 {NativeAd::Image{"", 1200, 628}}};
    if (kind == Kind::NoImage) parts.images.clear();
    if (kind == Kind::ZeroHeight) parts.images = {NativeAd::Image{"", 1200, 0}};
    if (kind == Kind::EmptyText) parts.headline = parts.body = parts.callToAction = "";
    return parts;
}

}  // namespace

SandboxAdNetwork::SandboxAdNetwork(SandboxStage& stage) : stage_(stage) {}

SandboxAdNetwork::~SandboxAdNetwork() {
    shows_.clear();
    // Views that outlive the network lose their boxes with it.
    if (SandboxViews* views = stage_.views())
        for (const auto& b : banners_)
            if (SandboxBannerView* view = b.get(); view && view->state().box)
                views->close(*view->state().box);
}

AdValue SandboxAdNetwork::paidValue() {
    return {kValueMicros, std::string(kCurrency), AdValue::Precision::Precise};
}

// The number makes each response id distinct: load 3 gives "sandbox-response-3". The adapter is
// the same for every load.
AdResponseInfo SandboxAdNetwork::servedBy(std::uint64_t load) {
    return {"sandbox-response-" + std::to_string(load),
            AdResponseInfo::Adapter{std::string(kAdSourceName), std::string(kAdSourceId)}};
}

// Scripted outcomes are used up in the order they were queued, one per call. With FailLoad then
// Fill queued, the first load fails, the second fills, and the third gets the fallback because the
// queue is empty.
SandboxAdOutcome SandboxAdNetwork::take(std::deque<SandboxAdOutcome>& queue, SandboxAdOutcome fallback) {
    if (queue.empty()) return fallback;
    SandboxAdOutcome o = queue.front();
    queue.pop_front();
    return o;
}

// Stores the current frame so that update() can refuse to run the callback before the next one,
// even with a delay of 0. The delay is in seconds of real time. Callbacks capture a plain this,
// which holds because pending_ is a member and only update() runs them; any other object they need
// must be captured as a handle.
void SandboxAdNetwork::later(std::function<void()> run, double delay) {
    pending_.push_back({stage_.clock().frameCount(), stage_.clock().realTime() + delay, std::move(run)});
}

// started_ changes at once and blocks a second start, whose callback is then dropped.
// startCompleted_ changes only when the delayed callback runs, and it is the flag the loads test,
// so a load asked between the two still fails as not started.
void SandboxAdNetwork::start(StartCallback done) {
    if (started_) return;
    started_ = true;
    stage_.trace().record("service", "name", "adnetwork", "what", "started");
    later([this, done = std::move(done)] {
        startCompleted_ = true;
        stage_.trace().record("service", "name", "adnetwork", "what", "ready");
        if (done) done();
    });
}

// Full width by 50 points; boxSize turns this into width 0 and height 150 canvas units.
AdSize SandboxAdNetwork::anchoredAdaptiveBannerSize() const {
    return {AdSize::Kind::AnchoredAdaptive, AdSize::kFullWidth, 50};
}

// Bounds the kept history by dropping the older half when it is full, so the erase does not happen
// on each request. With a limit of 8, the ninth request removes the 4 oldest and leaves 5.
// requestCount_ still counts them all.
void SandboxAdNetwork::noteRequest(std::string_view unitId) {
    if (requestedUnits_.size() == kKeptRequests)
        requestedUnits_.erase(requestedUnits_.begin(),
                              requestedUnits_.begin() + static_cast<std::ptrdiff_t>(kKeptRequests / 2));
    requestedUnits_.emplace_back(unitId);
    ++requestCount_;
}

std::size_t SandboxAdNetwork::heldBytes() const {
    std::size_t bytes = requestedUnits_.capacity() * sizeof(std::string);
    // Short texts sit inside the string object and are already counted by sizeof. Only a capacity
    // above that of an empty string means a separate heap block, with one more byte for the
    // terminator.
    for (const std::string& unit : requestedUnits_)
        if (unit.capacity() > std::string().capacity()) bytes += unit.capacity() + 1;
    return bytes;
}

// ---------------------------------------------------------------- app-open

void SandboxAdNetwork::loadAppOpenAd(std::string_view unitId, const AdRequest&, AppOpenLoadCallback done) {
    noteRequest(unitId);
    stage_.recordAd("app_open", "requested");
    // Builds the delayed failure. The error is optional because a NoAd outcome calls done with
    // neither an ad nor an error, a case the caller has to handle.
    auto failed = [this, done](std::optional<AdError> error) {
        return [this, done, error] {
            stage_.recordAd("app_open", "failed", "load");
            if (done) done(nullptr, error);
        };
    };
    // Returns before take(), so a load refused here does not use up a scripted outcome.
    if (!startCompleted_) {
        later(failed(kNotStarted));
        return;
    }
    const SandboxAdOutcome o = take(queues_[index(Format::AppOpen)].load, {Kind::Fill});
    // The load number is taken now, when the lambda is built, not when the ad arrives; a load that
    // ends up failing uses a number too.
    auto loaded = [this, done, load = ++loads_] {
        auto ad = std::make_unique<SandboxAppOpenAd>(Handle<SandboxAdNetwork>(this), servedBy(load));
        stage_.recordAd("app_open", "loaded");
        if (done) done(std::move(ad), std::nullopt);
    };
    // A kind that matches none of these four lines schedules nothing, so done never runs.
    if (o.kind == Kind::Fill) later(loaded);
    if (o.kind == Kind::FillAfter) later(loaded, o.seconds);
    if (o.kind == Kind::FailLoad) later(failed(AdError{2, "the sandbox had no app-open ad to fill"}));
    if (o.kind == Kind::NoAd) later(failed(std::nullopt));
}

void SandboxAdNetwork::showAppOpen(SandboxAppOpenAd& ad, std::string_view placement) {
    const Handle<SandboxAppOpenAd> h(ad);
    // A second show of the same ad fails on a later frame and takes nothing from the show queue.
    // The placement is copied because the caller's view may be gone by then.
    if (!ad.canShow()) {
        later([this, h, p = std::string(placement)] {
            stage_.recordAd("app_open", "failed", "show", p);
            if (SandboxAppOpenAd* a = h.get())
                raiseEvent(a->events().failedToOpen, AdError{3, "the app-open ad was already shown"});
        });
        return;
    }
    // Marked before anything is delivered, so canShow() is false from this call on and another
    // show in the same frame is refused.
    ad.markShown();
    const SandboxAdOutcome outcome = take(queues_[index(Format::AppOpen)].show, {Kind::Close, 1});
    const bool noInfo = outcome.kind == Kind::PaidNoInfo;
    // Runs once per step of the show. The trace line is written even when the ad has been
    // destroyed, as the show goes on without it; only the event needs the ad. The handle is read
    // again before every event because the previous handler may have destroyed the ad.
    auto deliver = [this, h, noInfo, p = std::string(placement)](Step step) {
        switch (step) {
            case Step::Opened:
                stage_.recordAd("app_open", "shown", {}, p);
                if (SandboxAppOpenAd* a = h.get()) raiseEvent(a->events().opened);
                return;
            case Step::Paid:
                // Must come before the paid event, so that a handler reading responseInfo()
                // already finds the adapter missing.
                if (SandboxAppOpenAd* a = h.get(); a && noInfo) a->forgetAdapter();
                stage_.recordAd("app_open", "paid", {}, p);
                if (SandboxAppOpenAd* a = h.get()) raiseEvent(a->events().paid, paidValue());
                if (SandboxAppOpenAd* a = h.get()) raiseEvent(a->events().impressionRecorded);
                return;
            case Step::Clicked:
                stage_.recordAd("app_open", "clicked", {}, p);
                if (SandboxAppOpenAd* a = h.get()) raiseEvent(a->events().clicked);
                return;
            case Step::Closed:
                stage_.recordAd("app_open", "closed", {}, p);
                if (SandboxAppOpenAd* a = h.get()) raiseEvent(a->events().closed);
                return;
            case Step::ShowFailed:
                stage_.recordAd("app_open", "failed", "show", p);
                if (SandboxAppOpenAd* a = h.get())
                    raiseEvent(a->events().failedToOpen, AdError{4, "the sandbox failed to show the ad"});
                return;
            case Step::Rewarded:
                return;
        }
    };
    shows_.push_back(std::make_unique<SandboxFullScreenAd>(
        stage_, "app_open", "app open", SandboxFullScreenAd::planFor(outcome), std::move(deliver)));
}

void SandboxAdNetwork::appOpenDestroyed() {
    stage_.recordAd("app_open", "destroyed");
}

// ---------------------------------------------------------------- banner views

std::unique_ptr<BannerView> SandboxAdNetwork::createBannerView(std::string_view unitId, AdSize size,
                                                               AdPosition position) {
    auto view = std::make_unique<SandboxBannerView>(Handle<SandboxAdNetwork>(this), std::string(unitId), size,
                                                    position);
    // The caller owns the view, so handles of destroyed views stay behind in banners_ until this
    // prunes them. New views go to the back, an order onShow relies on.
    std::erase_if(banners_, [](const auto& b) { return !b; });
    banners_.emplace_back(view.get());
    return view;
}

// Asking for a load leaves the current ad on the screen: loaded, paid and expanded change only
// when the new one fills. Outcomes other than the fills and FailLoad give no answer at all.
void SandboxAdNetwork::loadBanner(SandboxBannerView& view, const AdRequest& request) {
    noteRequest(view.unitId());
    const Format format = formatOf(view);
    const std::string_view name = formatName(format);
    const Handle<SandboxBannerView> h(view);
    stage_.recordAd(name, "requested");
    auto failed = [this, h, name](AdError error) {
        return [this, h, name, error] {
            SandboxBannerView* v = h.get();
            if (!v) return;
            stage_.recordAd(name, "failed", "load");
            raiseEvent(v->events().loadFailed, error);
        };
    };
    if (!startCompleted_) {
        later(failed(kNotStarted));
        return;
    }
    SandboxBannerView::State& state = view.state();
    // The view's own load count marks this request. If load 2 is asked while load 1 is still
    // waiting, load 1 finds 2 in the state and gives up, so it cannot overwrite the newer ad.
    const std::uint64_t load = ++state.load;
    state.collapsibleRequest = request.extras.count("collapsible") > 0;
    const SandboxAdOutcome o = take(queues_[index(format)].load, {Kind::Fill});
    auto loaded = [this, h, name, load, expand = o.kind == Kind::FillExpand, served = ++loads_] {
        SandboxBannerView* v = h.get();
        if (!v || v->state().load != load) return;  // destroyed, or a later load replaced it
        SandboxBannerView::State& s = v->state();
        s.loaded = true;
        s.paid = false;
        s.expanded = false;
        s.info = servedBy(served);
        stage_.recordAd(name, "loaded");
        raiseEvent(v->events().loaded);
        // The loaded handler may have destroyed the view; s refers into it and must not be touched
        // then. The same holds after the opened handler below.
        if (!h) return;
        // Only a request for a collapsible banner may open expanded.
        if (expand && s.collapsibleRequest) {
            s.expanded = true;
            stage_.recordAd(name, "expanded");
            raiseEvent(v->events().opened);
            if (!h) return;
        }
        // Comes after expanded is settled, so a box first opened here has its final height at
        // once.
        refresh(*v);
    };
    if (o.kind == Kind::Fill || o.kind == Kind::FillExpand) later(loaded);
    if (o.kind == Kind::FillAfter) later(loaded, o.seconds);
    if (o.kind == Kind::FailLoad)
        later(failed({2, "the sandbox had no " + std::string(name) + " ad to fill"}));
}

// Converts points to canvas units: 300 x 250 becomes 900 x 750. A full-width size is passed on as
// width 0, and an expanded view gets the fixed height whatever its size says.
std::pair<float, float> SandboxAdNetwork::boxSize(const SandboxBannerView& view) {
    const AdSize size = view.size();
    const float width =
        size.width == AdSize::kFullWidth ? 0.0f : static_cast<float>(size.width) * kUnitsPerPoint;
    const float height =
        view.state().expanded ? kExpandedHeight : static_cast<float>(size.height) * kUnitsPerPoint;
    return {width, height};
}

// Brings the box in line with the state: it exists exactly while the view is both loaded and
// shown. Call it after changing loaded, shown or expanded; calling it again without a change only
// resizes the box to the same size.
void SandboxAdNetwork::refresh(SandboxBannerView& view) {
    SandboxBannerView::State& s = view.state();
    SandboxViews* views = stage_.views();
    const Format format = formatOf(view);
    const std::string_view name = formatName(format);
    const bool visible = s.loaded && s.shown;
    const AdSize size = view.size();
    const auto [width, height] = boxSize(view);
    if (visible && !s.box) {
        SandboxViews::Panel panel;
        panel.name = "TestAd_" + std::string(name);
        panel.place = view.position() == AdPosition::Top      ? SandboxViews::Place::Top
                      : view.position() == AdPosition::Bottom ? SandboxViews::Place::Bottom
                                                              : SandboxViews::Place::Center;
        panel.width = width;
        panel.height = height;
        panel.title = format == Format::Mrec ? "Test ad: medium rectangle" : "Test ad: collapsible banner";
        // Full width is written as 360 points, which at 3 units per point is the 1080-unit
        // reference width.
        panel.detail = std::to_string(size.width == AdSize::kFullWidth ? 360 : size.width) + " x " +
                       std::to_string(size.height) + " sandbox ad";
        // act() picks a view by format, not by identity, so a press counts only when this view is
        // the one it would pick; otherwise the click would go to another view.
        panel.pressed = [this, h = Handle<SandboxBannerView>(view), format] {
            if (SandboxBannerView* v = h.get(); v && onShow(format) == v) act(format, Action::Click);
        };
        // Without a views object the box id is 0 but still set, so visibility, payment and act()
        // work the same with nothing drawn.
        s.box = views ? views->open(std::move(panel)) : 0;
        stage_.recordAd(name, "visible");
    } else if (visible && s.box) {
        if (views) views->resize(*s.box, width, height);
    } else if (!visible && s.box) {
        if (views) views->close(*s.box);
        s.box.reset();
        stage_.recordAd(name, "hidden");
    }
    // paid is cleared only by a new fill, so hiding and showing the same ad again does not pay
    // twice.
    if (visible && !s.paid) {
        // Each load's ad pays once, when it is first on the screen.
        s.paid = true;
        later([this, h = Handle<SandboxBannerView>(view), name, load = s.load] {
            SandboxBannerView* v = h.get();
            // A newer load asked before this runs cancels the payment, since the number no longer
            // matches.
            if (!v || v->state().load != load) return;
            stage_.recordAd(name, "paid");
            raiseEvent(v->events().paid, paidValue());
            if (h) raiseEvent(v->events().impressionRecorded);
        });
    }
}

// Showing before any ad has filled only stores the flag; the box opens when the fill calls
// refresh.
void SandboxAdNetwork::showBanner(SandboxBannerView& view, bool shown) {
    view.state().shown = shown;
    refresh(view);
}

// Reads the view's size and state, so the view must still be intact when this is called.
void SandboxAdNetwork::bannerDestroyed(SandboxBannerView& view) {
    if (view.state().box)
        if (SandboxViews* views = stage_.views()) views->close(*view.state().box);
    stage_.recordAd(formatName(formatOf(view)), "destroyed");
}

// Walks from the newest view back and returns the first of the format that has a box, or null. A
// hidden or unfilled view has none and is passed over.
SandboxBannerView* SandboxAdNetwork::onShow(Format format) const {
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if (SandboxBannerView* v = it->get(); v && formatOf(*v) == format && v->state().box) return v;
    return nullptr;
}

// ---------------------------------------------------------------- native

std::unique_ptr<NativeAdLoader> SandboxAdNetwork::createNativeAdLoader(std::string_view unitId) {
    return std::make_unique<SandboxNativeAdLoader>(Handle<SandboxAdNetwork>(this), std::string(unitId));
}

void SandboxAdNetwork::loadNative(SandboxNativeAdLoader& loader, const AdRequest&) {
    noteRequest(loader.unitId());
    const Handle<SandboxNativeAdLoader> h(loader);
    stage_.recordAd("native", "requested");
    auto failed = [this, h](AdError error) {
        return [this, h, error] {
            SandboxNativeAdLoader* l = h.get();
            if (!l) return;
            stage_.recordAd("native", "failed", "load");
            raiseEvent(l->events().failed, error);
        };
    };
    if (!startCompleted_) {
        later(failed(kNotStarted));
        return;
    }
    // Here only FailLoad and NoAnswer stop the ad. Every other kind fills, and the kind is carried
    // along to choose the ad's parts and whether its payment has a value.
    const SandboxAdOutcome o = take(queues_[index(Format::Native)].load, {Kind::Fill});
    if (o.kind == Kind::FailLoad) {
        later(failed({2, "the sandbox had no native ad to fill"}));
        return;
    }
    if (o.kind == Kind::NoAnswer) return;
    later(
        [this, h, kind = o.kind] {
            SandboxNativeAdLoader* l = h.get();
            if (!l) return;
            auto ad = std::make_shared<SandboxNativeAd>(Handle<SandboxAdNetwork>(this), h, nativeParts(kind),
                                                        kind == Kind::PaidNone);
            stage_.recordAd("native", "loaded");
            raiseEvent(l->events().loaded, std::move(ad));
        },
        o.kind == Kind::FillAfter ? o.seconds : 0);
}

// Does not look for repeats: each call adds a handle and schedules a payment, so it must be called
// once per ad. The paid handler is looked up when the callback runs, so one set later in the same
// frame is still called.
void SandboxAdNetwork::nativeShown(SandboxNativeAd& ad) {
    std::erase_if(natives_, [](const auto& n) { return !n; });
    natives_.emplace_back(ad);
    stage_.recordAd("native", "shown");
    later([this, h = Handle<SandboxNativeAd>(ad)] {
        SandboxNativeAd* a = h.get();
        if (!a) return;
        stage_.recordAd("native", "paid");
        if (a->paidHandler())
            a->paidHandler()(a->paidWithoutValue() ? std::nullopt : std::optional(paidValue()));
    });
}

// ---------------------------------------------------------------- actions

std::optional<std::string> SandboxAdNetwork::act(Format format, Action action) {
    const std::string name(formatName(format));
    if (format == Format::Native) {
        if (action != Action::Click) return "the native format has no such action";
        std::erase_if(natives_, [](const auto& n) { return !n; });
        if (natives_.empty()) return std::string("no native ad is on show");
        // The last handle is the ad shown most recently. The click goes to that ad's loader, which
        // holds the clicked handler, and is only traced if the ad or loader is gone by then.
        later([this, h = natives_.back()] {
            stage_.recordAd("native", "clicked");
            if (SandboxNativeAd* a = h.get())
                if (SandboxNativeAdLoader* l = a->loader()) raiseEvent(l->events().clicked);
        });
        return std::nullopt;
    }
    if (format == Format::AppOpen || (format == Format::Mrec && action != Action::Click))
        return "the " + name + " format has no such action";
    SandboxBannerView* view = onShow(format);
    if (!view)
        return format == Format::Mrec ? "no medium rectangle is on show" : "no collapsible banner is on show";
    if (action == Action::Expand && view->state().expanded)
        return std::string("the collapsible banner is already expanded");
    if (action == Action::Collapse && !view->state().expanded)
        return std::string("the collapsible banner is not expanded");
    later([this, h = Handle<SandboxBannerView>(view), name, action] {
        SandboxBannerView* v = h.get();
        if (!v) return;
        if (action == Action::Click) {
            stage_.recordAd(name, "clicked");
            raiseEvent(v->events().clicked);
            return;
        }
        const bool expand = action == Action::Expand;
        v->state().expanded = expand;
        stage_.recordAd(name, expand ? "expanded" : "collapsed");
        raiseEvent(expand ? v->events().opened : v->events().closed);
        // The handler may have destroyed the view, so it is looked up again before its box is
        // resized to the new height.
        if (SandboxBannerView* still = h.get()) refresh(*still);
    });
    return std::nullopt;
}

// ---------------------------------------------------------------- frame

void SandboxAdNetwork::update() {
    const GameClock& clock = stage_.clock();
    std::vector<Pending> due = takeDue(pending_, [&](const Pending& p) {
        return p.askedInFrame < clock.frameCount() && clock.realTimeReached(p.dueRealTime);
    });
    for (Pending& p : due)
        p.run();
    // Indexed, with the size read each time, because a handler may show another ad and make shows_
    // grow; iterators would then be invalid. Finished shows are removed only after the loop, so no
    // index shifts during it.
    for (std::size_t i = 0; i < shows_.size(); ++i)
        shows_[i]->update();
    std::erase_if(shows_, [](const auto& s) { return s->finished(); });
}

}  // namespace engine
