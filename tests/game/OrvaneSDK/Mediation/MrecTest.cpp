/*
 * Drives the mrec view through MediationManager and the Mrec component and judges the outcome from
 * the records the sandbox ad network leaves. A test builds a MrecWorld, picks the current screen
 * and the stored switches, issues calls, then advances frames until the expected record turns up.
 * What is on screen and what was asked for are checked apart, because the wish can be true while
 * the view stays hidden. Screen and switches are set ahead of the call under test, since they
 * decide how that call or a finished load behaves.
 */
#include "OrvaneSDK/Scripts/Mediation/Mrec.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/UI/UIManager.hpp"
#include "game/OrvaneSDK/Mediation/MediationWorld.hpp"

using testing_support::MediationWorld;
using AdFormat = engine::SandboxAdNetwork::Format;
using Kind = MediationWorld::Kind;

namespace {

// A world whose ad network has started, with a screen manager that only holds the current screen.
struct MrecWorld : MediationWorld {
    MrecWorld() {
        // The component is disabled before the frame below runs, so that frame doesn't update a
        // UIManager that has no panels.
        ui = &eng.createObject("UIManager").addComponent<UIManager>();
        ui->setEnabled(false);  // no panels to wire: only CurrentScreen is read
        services.adNetwork().start({});
        backend.runFrame();
    }
    void Screen(SCREEN_CODE s) { ui->CurrentScreen = s; }
    // Whether the view is up, from the sandbox's visible and hidden records.
    bool Visible() const {
        // The records are replayed in order and the last one wins: visible, hidden, visible gives
        // true. A world with neither record gives false.
        bool visible = false;
        for (const std::string& line : ads()) {
            if (line == "mrec visible") visible = true;
            if (line == "mrec hidden") visible = false;
        }
        return visible;
    }
    UIManager* ui = nullptr;
};

}  // namespace

TEST(MrecTest, ShownOnlyOnTheLoseAndBonusScreensAndTheWishIsRemembered) {
    MrecWorld w;
    w.SetBool("hien_qc", true);
    w.Screen(SCREEN_CODE::GAME);
    w.manager->LoadMrec();
    ASSERT_TRUE(w.RunUntil("mrec loaded"));
    // The extra 0.2 seconds leaves time for a wrongly shown view to write its record; checking
    // right at the load could miss it.
    w.run(0.2);
    EXPECT_FALSE(w.Visible()) << "a load elsewhere stays hidden";
    EXPECT_FALSE(w.mrec->IsShow());
    EXPECT_EQ(w.mrec->mrecId, "test-mrec");

    struct Step {
        const char* what;
        SCREEN_CODE screen;
        void (*act)(OrvaneSDK::MediationManager&);
        bool visible;
        bool wish;
    };
    using M = OrvaneSDK::MediationManager;
    // The rows share one world and build on each other, so their order matters. The win screen
    // hides the view but keeps the wish, and HideMrec on the bonus screen keeps it too. That is
    // why ResumeMrec in the fourth row can show the view without a new ShowMrec(true). The fifth
    // row clears the wish, so the same ResumeMrec in the sixth row does nothing.
    const std::vector<Step> steps = {
        {"show on the lose screen", SCREEN_CODE::LOSE, [](M& m) { m.ShowMrec(true); }, true, true},
        {"show asked on the win screen", SCREEN_CODE::WIN, [](M& m) { m.ShowMrec(true); }, false, true},
        {"bonus screen, network lost", SCREEN_CODE::BONUS, [](M& m) { m.HideMrec(); }, false, true},
        {"network back", SCREEN_CODE::BONUS, [](M& m) { m.ResumeMrec(); }, true, true},
        {"hide asked", SCREEN_CODE::BONUS, [](M& m) { m.ShowMrec(false); }, false, false},
        {"network back, no wish", SCREEN_CODE::BONUS, [](M& m) { m.ResumeMrec(); }, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        w.Screen(s.screen);
        s.act(*w.manager);
        w.backend.runFrame();
        EXPECT_EQ(w.Visible(), s.visible);
        EXPECT_EQ(w.mrec->IsShow(), s.wish);
        // The manager's answer must agree with the component's, as both report the wish and not
        // the visibility.
        EXPECT_EQ(w.manager->GetMrecShow(), s.wish);
    }

    // "hien_qc" off: the screen manager's requests are ignored, the connectivity check's are not.
    w.SetBool("hien_qc", false);
    // The last step left the bonus screen current, an ad loaded and the wish false, so the switch
    // alone keeps this request from showing the view or recording a wish.
    w.manager->ShowMrec(true);
    w.backend.runFrame();
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(w.mrec->IsShow());
}

TEST(MrecTest, ALoadOnTheLoseScreenShowsItselfEvenWithAdsSwitchedOff) {
    MrecWorld w;
    w.SetBool("hien_qc", false);
    w.Screen(SCREEN_CODE::LOSE);
    // The component is called directly and ShowMrec is never used, so both the visible view and
    // the true wish come from the load finishing on the lose screen.
    w.mrec->LoadAd("unit", engine::AdPosition::Center);
    ASSERT_TRUE(w.RunUntil("mrec loaded"));
    w.backend.runFrame();
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.mrec->IsShow());
}

TEST(MrecTest, OffWhileShowMrecIsOff) {
    MrecWorld w;
    w.SetBool("show_mrec", false);
    w.SetBool("hien_qc", true);
    w.Screen(SCREEN_CODE::LOSE);
    w.manager->LoadMrec();
    // Both ways in are tried, the manager's and the component's own. With "show_mrec" false
    // neither may create a view, so View() stays null and the sandbox records nothing during the
    // second that follows.
    w.mrec->LoadAd("unit", engine::AdPosition::Center);
    w.manager->ShowMrec(true);
    w.manager->HideMrec();
    w.manager->ResumeMrec();
    w.run(1);
    EXPECT_EQ(w.mrec->View(), nullptr);
    EXPECT_FALSE(w.mrec->IsShow());
    EXPECT_FALSE(w.manager->GetMrecShow());
    EXPECT_TRUE(w.ads().empty());
}

TEST(MrecTest, AFailedLoadIsRetriedEveryFiveSecondsOfGameTime) {
    MrecWorld w;
    w.Screen(SCREEN_CODE::GAME);
    // Two failures are queued, one for the first request and one for the retry. The third request
    // finds the queue used up and loads.
    w.network().queueLoad(AdFormat::Mrec, {Kind::FailLoad});
    w.network().queueLoad(AdFormat::Mrec, {Kind::FailLoad});
    w.manager->LoadMrec();
    ASSERT_TRUE(w.RunUntil("mrec failed load"));
    // Kept to compare at the end: a retry has to reuse this view, not replace it.
    const engine::BannerView* view = w.mrec->View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(w.log.contains("===> MREC Banner view failed to load an ad with error : "));
    // 4.9 seconds after the failure there is still one request; 0.2 more makes 5.1 and takes the
    // clock past the five second mark.
    w.run(4.9);
    EXPECT_EQ(w.Count("mrec requested"), 1u);
    w.run(0.2);
    EXPECT_EQ(w.Count("mrec requested"), 2u);
    w.backend.runFrame();
    ASSERT_EQ(w.Count("mrec failed load"), 2u);
    // With the time scale at 0, ten seconds of frames don't count towards the wait. Once it is
    // back at 1, nearly the whole five seconds are still to go, hence the 5.1.
    w.eng.clock().setTimeScale(0);
    w.run(10);
    EXPECT_EQ(w.Count("mrec requested"), 2u) << "game time";
    w.eng.clock().setTimeScale(1);
    w.run(5.1);
    EXPECT_EQ(w.Count("mrec requested"), 3u);
    w.run(0.5);
    EXPECT_TRUE(w.Has("mrec loaded"));
    EXPECT_EQ(w.mrec->View(), view) << "the same view, only the request repeated";
}

TEST(MrecTest, APaidImpressionIsReportedAsMrecAndAClickSkipsTheNextReturn) {
    MrecWorld w;
    w.run(0.1);  // analytics ready
    w.Screen(SCREEN_CODE::LOSE);
    w.SetBool("hien_qc", true);
    w.manager->LoadMrec();
    ASSERT_TRUE(w.RunUntil("mrec paid"));
    w.backend.runFrame();
    const std::vector<std::string> analytics = w.trace.of("analytics");
    ASSERT_FALSE(analytics.empty());
    // Only the newest entry is compared, so earlier analytics events don't disturb the check. The
    // value sent here is 0.001 while the log line below carries 1000, a factor of a million
    // between them.
    EXPECT_EQ(
        analytics.back(),
        R"({"kind":"analytics","name":"ad_impression","params":{"ad_platform":"ad_network","ad_source":"SandboxAdSource","ad_unit_name":"sandbox-ad-source-1","ad_format":"MREC","value":0.001,"currency":"USD"}})");
    EXPECT_TRUE(w.log.contains("===> MREC Banner view paid 1000 USD."));
    EXPECT_EQ(w.AttributionCount("ad_revenue"), 1u);

    ASSERT_FALSE(w.network().act(AdFormat::Mrec, engine::SandboxAdOutcome::Action::Click));
    w.run(0.1);
    // The click leaves the skip flag raised, and it must still be up 0.1 seconds later.
    EXPECT_TRUE(OrvaneSDK::MediationManager::IsSkipResumeAds(w.eng));
}
