/*
 * Checks which answers the callback handed to ShowRewarded receives, how many and in what order,
 * for the different ways a rewarded ad can end. The callbacks write into vectors, so a missing,
 * repeated or misplaced answer shows up as a plain mismatch. The first two tests queue an outcome
 * in the sandbox network and let time pass; the last one swaps in a scripted mediation and fires
 * the ad events by hand.
 */
#include "OrvaneSDK/Scripts/Mediation/Rewarded.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/OrvaneSDK/Mediation/MediationWorld.hpp"

using testing_support::MediationWorld;
using Format = MediationWorld::Format;
using Kind = MediationWorld::Kind;
using OrvaneSDK::MediationManager;

TEST(RewardedTest, EachOutcomeAnswersTheCallerAsPromised) {
    struct Case {
        const char* name;
        engine::SandboxAdOutcome outcome;
        std::vector<bool> inCall;  // answered inside ShowRewarded
        std::vector<bool> calls;   // all answers, in order
        bool stillShowing;
    };
    // A reward that comes after the close doesn't take back the false already given; it adds a
    // true, so 0.5 seconds or 0 both end as {false, true}. Without a close or a reward no answer
    // comes, and the ad still counts as showing after the eight seconds.
    const std::vector<Case> cases = {
        {"reward", {Kind::Reward, 1}, {}, {true}, false},
        {"close_early", {Kind::CloseEarly}, {}, {false}, false},
        {"reward_after_close", {Kind::RewardAfterClose, 0.5}, {}, {false, true}, false},
        {"reward_after_close 0", {Kind::RewardAfterClose, 0}, {}, {false, true}, false},
        {"unavailable", {Kind::Unavailable}, {false}, {false}, false},
        {"fail_show", {Kind::FailShow}, {}, {false}, false},
        {"twice", {Kind::Twice}, {}, {true}, false},
        {"no_close", {Kind::NoClose}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new world, as the no_close row leaves an ad on show that would block a
        // following one.
        MediationWorld w;
        w.Start();
        ASSERT_TRUE(w.Has("rewarded loaded"));
        w.sandbox().queueShow(Format::Rewarded, c.outcome);
        std::vector<bool> calls;
        w.manager->ShowRewarded(w.Recorder(calls));
        // No frame has run since the call, so only an answer given synchronously can be here,
        // which is the case for "unavailable" alone.
        EXPECT_EQ(calls, c.inCall);
        EXPECT_EQ(w.AttributionCount("af_rewarded_ad_eligible"), 1u) << "sent even when none is there";
        w.run(8);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(MediationManager::IsShowingAds(w.eng), c.stillShowing);
    }
}

TEST(RewardedTest, TheNextShowAfterAnEndedOneIsAnsweredOnItsOwn) {
    MediationWorld w;
    w.Start();
    w.sandbox().queueShow(Format::Rewarded, {Kind::CloseEarly});
    std::vector<bool> first, second;
    w.manager->ShowRewarded(w.Recorder(first));
    std::vector<bool> during;
    // The refused request gets its own false at once and must not displace the callback of the ad
    // on show, which is still to be answered at the close.
    w.manager->ShowRewarded(w.Recorder(during));
    EXPECT_EQ(during, std::vector<bool>{false}) << "one on show: none available";
    ASSERT_TRUE(w.RunUntil("rewarded closed"));
    ASSERT_TRUE(w.RunUntil("rewarded loaded"));
    w.manager->ShowRewarded(w.Recorder(second));
    w.run(5);
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_EQ(during, std::vector<bool>{false});
    // Two for three calls: the request refused in the middle displayed nothing.
    EXPECT_EQ(w.AttributionCount("af_rewarded_ad_displayed"), 2u);
    EXPECT_GE(w.AttributionCount("af_rewarded_api_called"), 2u);
}

TEST(RewardedTest, RepeatedOrLateEventsPayOnceAndNeverRepeatAnAnswer) {
    using Event = char;  // 'r' rewarded, 'c' closed, 'f' show failed
    struct Case {
        std::string events;
        std::vector<bool> calls;
    };
    // A reward pays once and a failed show is final. In "crr" the close answers false, the first
    // reward adds true and the second adds nothing. In "fr" the late reward is ignored, and in
    // "rf" the failure can't follow a true with a false.
    const std::vector<Case> cases = {
        {"rrcc", {true}}, {"crr", {false, true}}, {"ccr", {false, true}}, {"rcr", {true}},
        {"fr", {false}},  {"cf", {false}},        {"rf", {true}},         {"ffcc", {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        MediationWorld w(std::make_unique<testing_support::ScriptedMediation>());
        w.manager->Init();
        testing_support::ScriptedMediation& sdk = w.scripted();
        std::vector<bool> calls;
        w.manager->ShowRewarded(w.Recorder(calls));
        EXPECT_EQ(sdk.rewardedShows, 1);
        EXPECT_TRUE(MediationManager::IsShowingAds(w.eng));
        // Opened is fired ahead of every sequence, including those that begin with a failed show.
        sdk.rewarded.opened();
        for (Event e : c.events) {
            if (e == 'r') sdk.rewarded.rewarded({"", "Reward", 1});
            if (e == 'c') sdk.rewarded.closed();
            if (e == 'f') sdk.rewarded.showFailed({4, "failed"});
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(MediationManager::IsShowingAds(w.eng));
    }
}
