/*
 * Checks when the banner component loads a collapsible ad, loads a small one instead, or leaves
 * the network alone. Tests open the component's gate with SetLoad, put the screen manager in a
 * free or protected state, call ReloadBanner or CheckMrecShow and count the requests that reach
 * the network. Loads also follow from elapsed real time and from the banner's expand event, so
 * time has to run between some steps. The last test swaps in a stub network that keeps whole
 * requests, to look at the extras they carry.
 */
#include "OrvaneSDK/Scripts/Mediation/AdMobBanner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "common/SandboxHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/services/SandboxAdNetwork.hpp"
#include "engine/services/SandboxBannerView.hpp"

using engine::SandboxAdOutcome;
using OrvaneSDK::AdMobBanner;
using Format = engine::SandboxAdNetwork::Format;
using Kind = SandboxAdOutcome::Kind;
using Action = SandboxAdOutcome::Action;

namespace {

// The banner beside a screen manager (its settings panel under a parent of its own), the analytics
// core for the key table, and the ad network started.
struct BannerWorld : testing_support::SandboxHarness {
    explicit BannerWorld(int reloadPeriod = 20) {
        // Stored before any component exists, so the banner finds the test's period whenever it
        // looks it up.
        eng.prefs().setInt("time_reload_collap_ad", reloadPeriod);
        eng.createObject("FirebaseManager").addComponent<OrvaneSDK::FirebaseManager>();
        engine::SceneObject& canvas = eng.createObject("Canvas");
        ui = &canvas.addComponent<UIManager>();
        settings = &eng.createObject("settingPanel");
        // A real parent lets a test switch the canvas off while the panel's own active flag stays
        // on.
        settings->transform().setParent(&canvas.transform());
        settings->setActive(false);
        ui->settingPanel = settings;
        banner = &eng.createObject("AdMobBanner").addComponent<AdMobBanner>();
        banner->ANDROID_AD_UNIT_ID = "banner-unit";
        network().setRaiseAdEventsOnMainThread(true);
        // Starting the network does not yet let the banner load; that takes SetLoad, which the
        // tests call themselves.
        network().start({});
        run(0.1);  // the screen manager's start-up (its HUD reload comes before loads are allowed)
        // The free state the tests start from: the game screen with play not begun, where a
        // checked reload goes through.
        ui->SetCurrentScreen(SCREEN_CODE::GAME);
        ui->beginGame = false;
        trace.clear();
    }
    engine::SandboxAdNetwork& network() {
        // The reference cast throws if another service is installed, so this world works only with
        // the sandbox network.
        return dynamic_cast<engine::SandboxAdNetwork&>(services.adNetwork());
    }
    std::size_t requests() { return network().requestCount(); }
    engine::SandboxBannerView* view() {
        return dynamic_cast<engine::SandboxBannerView*>(banner->_bannerView.get());
    }
    bool askedCollapsible() { return view() && view()->state().collapsibleRequest; }

    engine::LogCapture log;
    UIManager* ui = nullptr;
    engine::SceneObject* settings = nullptr;
    AdMobBanner* banner = nullptr;
};

}  // namespace

TEST(AdMobBannerTest, BeforeTheMediationStartUpNothingLoads) {
    BannerWorld w;
    w.banner->ReloadBanner(true);
    w.banner->ReloadBanner(false);
    w.banner->CheckMrecShow();
    w.run(1);
    EXPECT_EQ(w.banner->_bannerView, nullptr);
    EXPECT_EQ(w.requests(), 0u);
}

// With a period of 20 s the second request is absent at 19.9 s and present at 20.1 s, though the
// game clock is stopped. The LOSE screen is set only after that, so the next reload falls due on a
// protected screen, and the 60 s run, three periods long, shows that no later one follows.
TEST(AdMobBannerTest, ACollapsibleLoadReloadsOnRealTimeAndTheScreenCheckEndsThePeriod) {
    BannerWorld w(20);
    w.banner->SetLoad();
    w.banner->ReloadBanner(false);
    EXPECT_TRUE(w.askedCollapsible());
    EXPECT_EQ(w.network().requestedUnits(), std::vector<std::string>{"banner-unit"});
    w.eng.clock().setTimeScale(0.0f);  // a consent form, say: the game clock stands still
    w.run(19.9);
    EXPECT_EQ(w.requests(), 1u);
    w.run(0.2);
    EXPECT_EQ(w.requests(), 2u);
    EXPECT_TRUE(w.askedCollapsible());
    w.ui->SetCurrentScreen(SCREEN_CODE::LOSE);
    w.run(60);
    EXPECT_EQ(w.requests(), 2u) << "protected when due: the period ends";
    EXPECT_TRUE(w.log.contains("Loading banner ad."));
    EXPECT_TRUE(w.log.contains("Banner view loaded an ad with response : "));
}

// The first load still goes out and is collapsible. Only the repeat is off; a wait of zero taken
// literally would ask again and again.
TEST(AdMobBannerTest, APeriodOfZeroOrLessMeansNoPeriodicReload) {
    for (const int period : {0, -5}) {
        SCOPED_TRACE(period);
        BannerWorld w(period);
        w.banner->SetLoad();
        w.banner->ReloadBanner(true);
        w.run(5);
        EXPECT_EQ(w.requests(), 1u);
        EXPECT_TRUE(w.askedCollapsible());
    }
}

TEST(AdMobBannerTest, ACheckedReloadSkipsTheProtectedScreens) {
    struct Case {
        SCREEN_CODE screen;
        bool beginGame;
        bool settingsOpen;
        bool parentActive;
        bool reloads;
    };
    // LOSE and BONUS refuse even with play not begun, BONUS also with the settings panel open.
    // GAME refuses once play has begun unless the panel is open, and SHOP refuses once play has
    // begun with the panel closed.
    const std::vector<Case> cases = {
        {SCREEN_CODE::GAME, false, false, true, true},
        {SCREEN_CODE::GAME, true, false, true, false},
        {SCREEN_CODE::GAME, true, true, true, true},
        {SCREEN_CODE::LOSE, false, false, true, false},
        {SCREEN_CODE::BONUS, false, true, true, false},
        {SCREEN_CODE::WIN, false, false, true, true},
        {SCREEN_CODE::SHOP, true, false, true, false},
        {SCREEN_CODE::SHOP, false, false, true, true},
        // The settings panel's own flag counts, not whether its parent shows it.
        {SCREEN_CODE::GAME, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.screen)) + " begin " + std::to_string(c.beginGame) +
                     " settings " + std::to_string(c.settingsOpen) + " parent " +
                     std::to_string(c.parentActive));
        BannerWorld w;
        w.banner->SetLoad();
        w.ui->SetCurrentScreen(c.screen);
        w.ui->beginGame = c.beginGame;
        w.settings->setActive(c.settingsOpen);
        // The screen manager sits on the canvas, so this switches off the panel's parent and
        // leaves the panel's own flag as set above.
        w.ui->object().setActive(c.parentActive);
        w.banner->ReloadBanner(true);
        EXPECT_EQ(w.requests(), c.reloads ? 1u : 0u);
        w.banner->ReloadBanner(false);
        EXPECT_EQ(w.requests(), c.reloads ? 2u : 1u) << "unchecked: always";
    }
}

TEST(AdMobBannerTest, ExpandedOnAFreeScreenItStaysUntilTheCollapseThenCheckMrecShowDoesNothing) {
    BannerWorld w;
    w.banner->SetLoad();
    // FillExpand makes the banner open itself once filled, which sets isOpen. On a free screen
    // nothing replaces it.
    w.network().queueLoad(Format::Collapsible, {Kind::FillExpand});
    w.banner->ReloadBanner(true);
    w.run(0.2);
    EXPECT_TRUE(w.banner->isOpen);
    EXPECT_EQ(w.requests(), 1u);
    // After the collapse isOpen is false, so CheckMrecShow has no expanded banner to replace and
    // the request count stays at 1.
    EXPECT_EQ(w.network().act(Format::Collapsible, Action::Collapse), std::nullopt);
    w.run(0.2);
    EXPECT_FALSE(w.banner->isOpen);
    w.banner->CheckMrecShow();
    EXPECT_EQ(w.requests(), 1u);
    EXPECT_TRUE(w.log.contains("________Collap Banner: Banner view full screen content closed."));
    // Its impression was paid as the collapsible banner's.
    bool paid = false;
    for (const auto& r : w.trace.records())
        if (r["kind"] == "analytics" && r["name"] == "ad_impression")
            paid = r["params"]["ad_format"] == "collapsible_banner";
    EXPECT_TRUE(paid);
}

TEST(AdMobBannerTest, ExpandedDuringPlayItIsReplacedByASmallOneAndTheDestroyClearsTheOpenFlag) {
    BannerWorld w(20);
    w.banner->SetLoad();
    w.ui->beginGame = true;  // playing, settings closed: protected
    w.network().queueLoad(Format::Collapsible, {Kind::FillExpand});
    // Unchecked, because a checked reload would be refused on this protected screen and the banner
    // would never get to expand. When it does expand, the view is destroyed and a plain one
    // requested, which makes 2 requests.
    w.banner->ReloadBanner(false);
    w.run(0.2);
    EXPECT_EQ(w.requests(), 2u) << "destroyed at once and loaded small";
    EXPECT_FALSE(w.askedCollapsible());
    EXPECT_FALSE(w.banner->isOpen) << "a destroyed view is not expanded";
    EXPECT_TRUE(w.log.contains("Destroying banner view."));
    const std::vector<std::string> ads = w.ads();
    EXPECT_NE(std::find(ads.begin(), ads.end(), "collapsible destroyed"), ads.end());

    // No second destroy for a banner that is not expanded, and the small load ended the period.
    w.banner->CheckMrecShow();
    // 30 s is longer than the 20 s period, so a reload timer left running would show up as a third
    // request.
    w.run(30);
    EXPECT_EQ(w.requests(), 2u);
}

namespace {

// An ad network that only keeps the requests its banner views were asked to load.
struct RequestLog : engine::AdNetworkService {
    struct View : engine::BannerView {
        explicit View(std::vector<engine::AdRequest>& requests) : requests_(requests) {}
        // Events are dropped, so no load or expand is ever reported and the test has to set isOpen
        // by hand.
        void setEvents(Events) override {}
        void load(const engine::AdRequest& request) override { requests_.push_back(request); }
        void show() override {}
        void hide() override {}
        const engine::AdResponseInfo& responseInfo() const override { return info_; }
        float height() const override { return 0.0f; }
        // Refers to the network's own list, so a request stays readable after the banner has
        // destroyed the view that received it. The network has to outlive its views.
        std::vector<engine::AdRequest>& requests_;
        engine::AdResponseInfo info_;
    };
    void setRaiseAdEventsOnMainThread(bool) override {}
    void start(StartCallback) override {}
    void loadAppOpenAd(std::string_view, const engine::AdRequest&, AppOpenLoadCallback) override {}
    engine::AdSize anchoredAdaptiveBannerSize() const override { return {}; }
    std::unique_ptr<engine::BannerView> createBannerView(std::string_view, engine::AdSize,
                                                         engine::AdPosition) override {
        return std::make_unique<View>(requests);
    }
    std::unique_ptr<engine::NativeAdLoader> createNativeAdLoader(std::string_view) override {
        return nullptr;
    }
    std::vector<engine::AdRequest> requests;
};

}  // namespace

TEST(AdMobBannerTest, OnlyWithoutIsAutoEveryRequestCarriesAFreshCollapsibleRequestId) {
    for (const bool isAuto : {true, false}) {
        SCOPED_TRACE(isAuto);
        testing_support::SandboxHarness w;
        auto log = std::make_unique<RequestLog>();
        // Taken before the move: the pointer is empty afterwards, but the object stays where it
        // is, owned by the services.
        RequestLog& requests = *log;
        w.services.install<engine::AdNetworkService>(std::move(log));
        w.eng.createObject("FirebaseManager").addComponent<OrvaneSDK::FirebaseManager>();
        w.run(0.1);
        auto& banner = w.eng.createObject("AdMobBanner").addComponent<AdMobBanner>();
        banner.isAuto = isAuto;
        banner.SetLoad();
        banner.ReloadBanner(false);
        // Stands in for the expand event, so that CheckMrecShow replaces the view with a small one
        // and makes the second request.
        banner.isOpen = true;
        banner.CheckMrecShow();
        ASSERT_EQ(requests.requests.size(), 2u);
        EXPECT_EQ(requests.requests[0].extras.count("collapsible"), 1u);
        EXPECT_EQ(requests.requests[1].extras.count("collapsible"), 0u) << "collapsed: loaded small";
        if (isAuto) {
            for (const auto& r : requests.requests)
                EXPECT_EQ(r.extras.count("collapsible_request_id"), 0u);
        } else {
            // The small request carries an id too, and the two must differ: the id is made for
            // each request, not once for the banner.
            const std::string first = requests.requests[0].extras.at("collapsible_request_id");
            EXPECT_EQ(first.size(), 36u);
            EXPECT_NE(first, requests.requests[1].extras.at("collapsible_request_id"));
        }
    }
}
