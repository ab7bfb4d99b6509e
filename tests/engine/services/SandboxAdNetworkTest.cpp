/*
 * Drives the sandbox ad network frame by frame and compares what an ad's owner hears, and what the
 * trace records, with exact lists. Tests script it through queueLoad and queueShow, whose outcomes
 * are taken one per load or show of a format, with a default fill or show once none is queued, and
 * through act, which works on the ad on show. Answers come on later frames, so frames have to run
 * between asking and checking. The handler log tells what the game hears and the trace what the
 * network did, which differ once an ad is destroyed.
 */
#include "engine/services/SandboxAdNetwork.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SandboxHarness.hpp"
#include "engine/ui/RectTransform.hpp"

using engine::AdNetworkService;
using engine::AdSize;
using engine::AppOpenAd;
using engine::BannerView;
using engine::NativeAd;
using engine::SandboxAdNetwork;
using engine::SandboxAdOutcome;
using Format = SandboxAdNetwork::Format;
using Kind = SandboxAdOutcome::Kind;
using Action = SandboxAdOutcome::Action;

namespace {

class SandboxAdNetworkTest : public ::testing::Test, protected testing_support::SandboxHarness {
  protected:
    // Brings the network to the point where loads succeed. A run of 0.1 s is six frames at the 60
    // a second these tests count in. Clearing the trace drops the start-up records, so a test's
    // expected list begins with its own first request.
    void started() {
        network.setRaiseAdEventsOnMainThread(true);
        network.start({});
        run(0.1);
        trace.clear();
    }
    // The returned handler reads since when the event arrives, not when the handler is made. A
    // test can therefore set its handlers first and move since just before the show; an event on
    // the very next frame then reads "opened @1".
    std::function<void()> note(std::string what) {
        return [this, what] { heard.push_back(what + " @" + std::to_string(frame() - since)); };
    }
    // Loads an app-open ad and waits for it.
    std::unique_ptr<AppOpenAd> appOpen() {
        std::unique_ptr<AppOpenAd> ad;
        // The callback writes to a local by reference, so the answer must come within the six
        // frames run here, as the default fill does on the first. A queued FillAfter of 2 seconds
        // would answer after the function had returned. A failed load gives null.
        network.loadAppOpenAd("unit", {},
                              [&](std::unique_ptr<AppOpenAd> a, const auto&) { ad = std::move(a); });
        run(0.1);
        return ad;
    }
    glm::vec2 boxSize(std::string_view name) const {
        // A view that is not on show gives a zero size, so the size check fails with a readable
        // message instead of following a null pointer.
        engine::SceneObject* o = shown(name);
        return o ? o->getComponent<engine::RectTransform>()->size() : glm::vec2(0);
    }

    // The harness is a base class and so is built before this member, which makes services usable
    // here. The cast on a reference throws if the harness holds another kind of ad network.
    SandboxAdNetwork& network = dynamic_cast<SandboxAdNetwork&>(services.adNetwork());
    std::vector<std::string> heard;
    std::uint64_t since = 0;
};

}  // namespace

TEST_F(SandboxAdNetworkTest, StartCompletesOnALaterFrameAndLoadsBeforeItFail) {
    bool failedEarly = false;
    // Asked before start. Although start follows before any frame runs, this load still fails
    // instead of waiting for the start to complete.
    network.loadAppOpenAd("unit", {}, [&](std::unique_ptr<AppOpenAd> ad, const auto& error) {
        failedEarly = !ad && error.has_value();
    });
    int done = 0;
    network.setRaiseAdEventsOnMainThread(true);
    network.start([&] { ++done; });
    EXPECT_EQ(done, 0) << "never inside the call";
    run(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(failedEarly);
    EXPECT_TRUE(network.raisesAdEventsOnMainThread());
    EXPECT_EQ(service("adnetwork"), (std::vector<std::string>{"started", "ready"}));
    // A refused load still counts as a request: it has its own record, and its unit id is kept as
    // well.
    EXPECT_EQ(ads(), (std::vector<std::string>{"app_open requested", "app_open failed load"}));
    EXPECT_EQ(network.requestedUnits(), (std::vector<std::string>{"unit"}));
}

TEST_F(SandboxAdNetworkTest, EachAppOpenLoadTakesTheNextLoadOutcome) {
    started();
    struct Case {
        std::optional<SandboxAdOutcome> queued;
        // Kept apart from error because NoAd answers with neither: the callback runs with a null
        // ad and no error, so a caller that looks only at the error would miss the failure.
        bool ad;
        bool error;
        std::uint64_t frames;  // after the load; 0: no answer
        std::vector<std::string> records;
    };
    // The nullopt row queues nothing and gets the default fill on the next frame. FillAfter counts
    // in seconds, so 2 means 2 x 60 = 120 frames.
    const std::vector<Case> cases = {
        {std::nullopt, true, false, 1, {"app_open requested", "app_open loaded"}},
        {{{Kind::FillAfter, 2}}, true, false, 120, {"app_open requested", "app_open loaded"}},
        {{{Kind::FailLoad}}, false, true, 1, {"app_open requested", "app_open failed load"}},
        {{{Kind::NoAd}}, false, false, 1, {"app_open requested", "app_open failed load"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.records));
        if (c.queued) network.queueLoad(Format::AppOpen, *c.queued);
        trace.clear();
        int calls = 0;
        bool gotAd = false, gotError = false;
        std::uint64_t at = 0;
        const std::uint64_t asked = frame();
        network.loadAppOpenAd("unit", {}, [&](std::unique_ptr<AppOpenAd> ad, const auto& error) {
            ++calls;
            gotAd = ad != nullptr;
            gotError = error.has_value();
            at = frame() - asked;
            if (ad) {
                EXPECT_TRUE(ad->canShow());
                // A failing ASSERT returns from this lambda only, not from the test. The counters
                // are set above it, so the checks after the run still see the answer.
                ASSERT_TRUE(ad->responseInfo().loadedAdapter);
                EXPECT_EQ(ad->responseInfo().loadedAdapter->adSourceName, SandboxAdNetwork::kAdSourceName);
            }
        });
        EXPECT_EQ(calls, 0);
        // Three seconds are 180 frames, past the slowest row's 120, with time left for a wrong
        // second answer to show up in calls.
        run(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(gotAd, c.ad);
        EXPECT_EQ(gotError, c.error);
        EXPECT_EQ(at, c.frames);
        std::vector<std::string> records = ads();
        std::erase(records, "app_open destroyed");  // the ad went with the callback
        EXPECT_EQ(records, c.records);
    }
}

TEST_F(SandboxAdNetworkTest, EachAppOpenShowTakesTheNextShowOutcome) {
    started();
    struct Case {
        std::optional<SandboxAdOutcome> queued;
        std::vector<std::string> heard;  // frames after the show
        // Stays true in the FailShow row because the paid handler, which alone changes it, never
        // runs there.
        bool adapterWhenPaid;
    };
    const std::vector<Case> cases = {
        {std::nullopt, {"opened @1", "paid @1", "impression @1", "closed @60"}, true},
        {{{Kind::Close, 2}}, {"opened @1", "paid @1", "impression @1", "closed @120"}, true},
        {{{Kind::FailShow}}, {"failed @1"}, true},
        {{{Kind::NoClose}}, {"opened @1", "paid @1", "impression @1"}, true},
        {{{Kind::PaidNoInfo}}, {"opened @1", "paid @1", "impression @1", "closed @60"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.heard));
        std::unique_ptr<AppOpenAd> ad = appOpen();
        ASSERT_TRUE(ad);
        heard.clear();
        trace.clear();
        bool adapter = true;
        AppOpenAd& a = *ad;
        // The handlers go by position: paid, impression, clicked, opened, closed, failed. Swapping
        // two of the same signature would compile and only show up as wrong names in heard.
        ad->setEvents({[&](const engine::AdValue& v) {
                           EXPECT_EQ(v, (engine::AdValue{1000, "USD", engine::AdValue::Precision::Precise}));
                           adapter = a.responseInfo().loadedAdapter.has_value();
                           note("paid")();
                       },
                       note("impression"), note("clicked"), note("opened"), note("closed"),
                       [&](const engine::AdError&) { note("failed")(); }});
        if (c.queued) network.queueShow(Format::AppOpen, *c.queued);
        since = frame();
        ad->show("boot");
        EXPECT_FALSE(ad->canShow()) << "one show per ad";
        run(3);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(adapter, c.adapterWhenPaid);
        // Without a close time the ad stays up through the whole run, so the table's list has no
        // "closed". The button press takes effect in the next frame, which has to run before the
        // checks below.
        if (c.queued && c.queued->kind == Kind::NoClose) {
            EXPECT_EQ(services.coveredBy(), "the app open ad");
            ASSERT_TRUE(press("TestAdClose"));
            backend.runFrame();
            EXPECT_EQ(heard.back().substr(0, 6), "closed");
        }
        EXPECT_FALSE(services.coveredBy());
        // The app's focus goes to the ad on show and comes back as it closes.
        const bool opened = !(c.queued && c.queued->kind == Kind::FailShow);
        EXPECT_EQ(trace.of("focus"), opened ? (std::vector<std::string>{R"({"kind":"focus","on":false})",
                                                                        R"({"kind":"focus","on":true})"})
                                            : std::vector<std::string>{});
        EXPECT_TRUE(eng.focused());
    }
    // The trace is cleared on each pass, so these are the last row's records. The final
    // "destroyed" comes from ad leaving scope at the end of the loop body.
    EXPECT_EQ(ads(), (std::vector<std::string>{"app_open shown @boot", "app_open paid @boot",
                                               "app_open closed @boot", "app_open destroyed"}));
}

TEST_F(SandboxAdNetworkTest, ADestroyedAppOpenAdHearsNothingMoreAndASecondShowFails) {
    started();
    std::unique_ptr<AppOpenAd> ad = appOpen();
    ASSERT_TRUE(ad);
    trace.clear();
    int paid = 0;
    // The opened handler destroys the very ad that is calling it, so the network must not touch
    // the ad once that handler has returned.
    ad->setEvents({[&](const engine::AdValue&) { ++paid; }, {}, {}, [&] { ad.reset(); }, {}, {}});
    ad->show("");
    run(2);
    EXPECT_FALSE(ad);
    EXPECT_EQ(paid, 0) << "destroyed by its own opened handler";
    // The show itself runs to its end inside the network: paid and closed are recorded after the
    // destruction, though no handler hears them.
    EXPECT_EQ(ads(), (std::vector<std::string>{"app_open shown", "app_open destroyed", "app_open paid",
                                               "app_open closed"}));

    std::unique_ptr<AppOpenAd> second = appOpen();
    int failed = 0;
    second->setEvents({{}, {}, {}, {}, {}, [&](const engine::AdError&) { ++failed; }});
    second->show("");
    // Two seconds take the first show past its default close at frame 60, so the second one fails
    // because the ad is used up and not because an ad is still on show.
    run(2);
    second->show("");
    run(0.1);
    EXPECT_EQ(failed, 1) << "an ad shows once";
}

TEST_F(SandboxAdNetworkTest, ACollapsibleBannerExpandsOnlyWhenItsRequestAskedAndActionsActOnTheBannerOnShow) {
    started();
    EXPECT_EQ(network.anchoredAdaptiveBannerSize(),
              (AdSize{AdSize::Kind::AnchoredAdaptive, AdSize::kFullWidth, 50}));
    // act returns the reason for a refusal and nothing when it accepts, which is why the accepted
    // calls below are checked with EXPECT_FALSE.
    EXPECT_EQ(network.act(Format::Collapsible, Action::Expand), "no collapsible banner is on show");
    since = frame();
    std::unique_ptr<BannerView> view = network.createBannerView(
        "collapsible-unit", network.anchoredAdaptiveBannerSize(), engine::AdPosition::Bottom);
    view->setEvents({note("loaded"),
                     {},
                     [&](const engine::AdValue&) { note("paid")(); },
                     {},
                     note("clicked"),
                     note("opened"),
                     note("closed")});
    network.queueLoad(Format::Collapsible, {Kind::FillExpand});
    view->load({});  // not a collapsible request: it stays small
    run(0.1);
    // The banner's height of 50 is drawn three times as large, hence 150.
    EXPECT_EQ(boxSize("TestAd_collapsible"), glm::vec2(1080, 150));
    network.queueLoad(Format::Collapsible, {Kind::FillExpand});
    view->load({{{"collapsible", "bottom"}}});
    run(0.1);
    EXPECT_EQ(boxSize("TestAd_collapsible"), glm::vec2(1080, 960));
    EXPECT_EQ(network.act(Format::Collapsible, Action::Expand), "the collapsible banner is already expanded");
    EXPECT_FALSE(network.act(Format::Collapsible, Action::Collapse));
    run(0.1);
    EXPECT_EQ(boxSize("TestAd_collapsible"), glm::vec2(1080, 150));
    EXPECT_EQ(network.act(Format::Collapsible, Action::Collapse), "the collapsible banner is not expanded");
    EXPECT_FALSE(network.act(Format::Collapsible, Action::Expand));
    EXPECT_FALSE(network.act(Format::Collapsible, Action::Click));
    run(0.1);
    // Each stage runs six frames, so the second load is asked at 6 and answered at 7, the collapse
    // asked at 12 is heard at 13, and the expand and click asked at 18 arrive together at 19. Each
    // fill pays once, a frame after it loads; expanding again through act pays nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded @1", "paid @2", "loaded @7", "opened @7", "paid @8",
                                               "closed @13", "opened @19", "clicked @19"}));
    network.queueLoad(Format::Collapsible, {Kind::Fill});
    view->load({});
    // Dropping the view also drops its pending load: the trace goes from "requested" straight to
    // "destroyed" with no "loaded" between.
    view.reset();  // destroyed before its load answers
    run(0.1);
    EXPECT_EQ(network.act(Format::Collapsible, Action::Click), "no collapsible banner is on show");
    EXPECT_FALSE(shown("TestAd_collapsible"));
    EXPECT_EQ(ads(),
              (std::vector<std::string>{"collapsible requested", "collapsible loaded", "collapsible visible",
                                        "collapsible paid", "collapsible requested", "collapsible loaded",
                                        "collapsible expanded", "collapsible paid", "collapsible collapsed",
                                        "collapsible expanded", "collapsible clicked",
                                        "collapsible requested", "collapsible destroyed"}));
}

TEST_F(SandboxAdNetworkTest, AMediumRectangleLoadedHiddenPaysWhenFirstShown) {
    started();
    std::unique_ptr<BannerView> view =
        network.createBannerView("mrec-unit", AdSize::mediumRectangle(), engine::AdPosition::Center);
    view->load({});
    view->hide();  // as the game does at once
    run(0.1);
    EXPECT_FALSE(shown("TestAd_mrec"));
    EXPECT_EQ(network.act(Format::Mrec, Action::Click), "no medium rectangle is on show");
    view->show();
    // The 300 by 250 rectangle at the same factor of three. The size is right at once, without a
    // frame, because show acts inside the call.
    EXPECT_EQ(boxSize("TestAd_mrec"), glm::vec2(900, 750));
    run(0.1);
    view->hide();
    view->show();
    EXPECT_EQ(network.act(Format::Mrec, Action::Expand), "the mrec format has no such action");
    EXPECT_FALSE(network.act(Format::Mrec, Action::Click));
    network.queueLoad(Format::Mrec, {Kind::FailLoad});
    view->load({});
    network.queueLoad(Format::Mrec, {Kind::FillAfter, 1});
    view->load({});
    // 66 frames cover the second load's answer at 60 and its payment a frame later. A new fill
    // pays again, while hiding and showing the same fill did not, and no new "visible" is recorded
    // as the view was already on show.
    run(1.1);
    EXPECT_EQ(ads(),
              (std::vector<std::string>{"mrec requested", "mrec loaded", "mrec visible", "mrec paid",
                                        "mrec hidden", "mrec visible", "mrec requested", "mrec requested",
                                        "mrec clicked", "mrec failed load", "mrec loaded", "mrec paid"}));
}

TEST_F(SandboxAdNetworkTest, NativeAdsCarryTheirPartsAndPayOnceWhenFirstShown) {
    started();
    EXPECT_EQ(network.act(Format::Native, Action::Click), "no native ad is on show");
    std::unique_ptr<engine::NativeAdLoader> loader = network.createNativeAdLoader("native-unit");
    std::vector<std::shared_ptr<NativeAd>> loaded;
    int failures = 0, clicks = 0;
    loader->setEvents({[&](std::shared_ptr<NativeAd> ad) { loaded.push_back(std::move(ad)); },
                       [&](const engine::AdError&) { ++failures; }, [&] { ++clicks; }});
    for (Kind k :
         {Kind::Fill, Kind::NoImage, Kind::ZeroHeight, Kind::EmptyText, Kind::PaidNone, Kind::FailLoad})
        network.queueLoad(Format::Native, {k});
    // Six outcomes are queued for seven loads, so the last takes the default. FailLoad adds
    // nothing to loaded, which puts PaidNone at index 4 and the default ad at index 5.
    for (int i = 0; i < 7; ++i)
        loader->load({});
    run(0.1);
    ASSERT_EQ(loaded.size(), 6u);
    EXPECT_EQ(failures, 1);
    const NativeAd& full = *loaded[0];
    EXPECT_FALSE(full.headline().empty());
    EXPECT_FALSE(full.callToAction().empty());
    EXPECT_FALSE(full.body().empty());
    EXPECT_FALSE(full.advertiser().empty());
    EXPECT_TRUE(full.starRating());
    ASSERT_TRUE(full.icon());
    ASSERT_EQ(full.images().size(), 1u);
    EXPECT_GT(full.images()[0].height, 0);
    EXPECT_TRUE(loaded[1]->images().empty()) << "no_image";
    ASSERT_EQ(loaded[2]->images().size(), 1u);
    EXPECT_EQ(loaded[2]->images()[0].height, 0) << "zero_height";
    EXPECT_EQ(loaded[3]->headline(), "") << "empty_text";
    EXPECT_EQ(loaded[3]->callToAction(), "");
    EXPECT_EQ(loaded[5]->headline(), full.headline()) << "then the default";
    EXPECT_EQ(loaded[5]->images(), full.images());

    std::vector<std::optional<engine::AdValue>> paid;
    for (int i : {0, 4})
        loaded[static_cast<std::size_t>(i)]->setPaidHandler([&](const auto& v) { paid.push_back(v); });
    engine::SceneObject& field = eng.createObject("Headline");
    // Registering any part counts as showing the ad. Ad 0 registers two parts but is shown and
    // paid once; ad 4 still calls its handler, with an empty value.
    loaded[0]->registerAdvertiserText(field);
    loaded[0]->registerCallToAction(field);
    loaded[4]->registerImages({&field});
    EXPECT_TRUE(paid.empty()) << "on a later frame";
    run(0.1);
    ASSERT_EQ(paid.size(), 2u) << "once each";
    EXPECT_EQ(paid[0], (engine::AdValue{1000, "USD", engine::AdValue::Precision::Precise}));
    EXPECT_FALSE(paid[1]) << "paid_none";
    EXPECT_FALSE(network.act(Format::Native, Action::Click));
    EXPECT_EQ(network.act(Format::Native, Action::Expand), "the native format has no such action");
    run(0.1);
    EXPECT_EQ(clicks, 1);
    const std::vector<std::string> records = ads();
    EXPECT_EQ(std::vector<std::string>(records.end() - 5, records.end()),
              (std::vector<std::string>{"native shown", "native shown", "native paid", "native paid",
                                        "native clicked"}));
}

// The game asks for ads as long as it runs: the sandbox counts every request but keeps only the
// latest unit ids, so what it holds does not grow with play.
TEST_F(SandboxAdNetworkTest, RequestsAreCountedButOnlyTheLatestUnitsAreKept) {
    started();
    constexpr int kRequests = 2000;
    std::size_t heldAfterFirstHundreds = 0;
    for (int i = 1; i <= kRequests; ++i) {
        network.loadAppOpenAd("ca-app-pub-sandbox/app-open-unit-" + std::to_string(i), {},
                              [](auto, const auto&) {});
        // Taken when the list of kept ids has just filled up. The loop has to reach kKeptRequests,
        // or the figure stays zero and the comparison below fails.
        if (i == static_cast<int>(SandboxAdNetwork::kKeptRequests))
            heldAfterFirstHundreds = network.heldBytes();
        if (i % 100 == 0) run(0.1);
    }
    EXPECT_EQ(network.requestCount(), static_cast<std::uint64_t>(kRequests));
    ASSERT_FALSE(network.requestedUnits().empty());
    EXPECT_LE(network.requestedUnits().size(), SandboxAdNetwork::kKeptRequests);
    EXPECT_EQ(network.requestedUnits().back(),
              "ca-app-pub-sandbox/app-open-unit-" + std::to_string(kRequests));
    EXPECT_LE(network.heldBytes(), heldAfterFirstHundreds + 64);
    // Allows each kept id its string object and 64 bytes of text; the longest id here has 33
    // characters before the number and 4 digits, 37 in all.
    EXPECT_LE(network.heldBytes(), SandboxAdNetwork::kKeptRequests * (sizeof(std::string) + 64));
}
