/*
 * Runs the sandbox consent flow: an info update first, then the form step from inside the update's
 * completion. A queued outcome decides whether a form appears and how it is answered, unless a
 * button on the form is pressed first. The tests compare the answers, their frames, the trace
 * records and canRequestAds(). Two of them build a fresh harness per case, so that consent given
 * in one does not reach the next.
 */
#include "engine/services/SandboxConsent.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/SandboxHarness.hpp"

using engine::ConsentService;
using engine::SandboxConsent;
using Kind = SandboxConsent::Outcome::Kind;

namespace {

class SandboxConsentTest : public ::testing::Test, protected testing_support::SandboxHarness {
  protected:
    struct Answer {
        // The inner optional is the service's own result, empty when the step succeeded.
        std::optional<std::optional<ConsentService::FormError>> error;  // outer: answered at all
        std::uint64_t frame = 0;
        int calls = 0;
    };
    ConsentService::Completion into(Answer& a) {
        // The completion keeps a reference, so the Answer must outlive the flow. The frame comes
        // from the fixture's own harness, so it says nothing about a flow run in a fresh one.
        return [this, &a](const std::optional<ConsentService::FormError>& e) {
            a.error = e;
            a.frame = frame();
            ++a.calls;
        };
    }

    SandboxConsent& consent = dynamic_cast<SandboxConsent&>(services.consent());
};

}  // namespace

TEST_F(SandboxConsentTest, EachOutcomeRunsTheFlowItNames) {
    struct Case {
        std::optional<SandboxConsent::Outcome> queued;
        bool infoAnswered;
        bool infoError;
        bool formError;
        std::uint64_t formFrames;  // from the form call to its answer
        bool canRequestAds;
        std::vector<std::string> what;
    };
    // A form takes one frame more than its seconds: 2 seconds give 1 + 120 = 121, the default
    // gives 61 and half a second 31. With no form to show, or with a form error, the answer takes
    // one frame. The form frames of the InfoError and Never rows are not compared, since those
    // flows do not reach the form step.
    const std::vector<Case> cases = {
        {std::nullopt, true, false, false, 1, true, {"started", "ready"}},
        {{{Kind::NotRequired}}, true, false, false, 1, true, {"started", "ready"}},
        {{{Kind::FormAccept, 2}},
         true,
         false,
         false,
         121,
         true,
         {"started", "form_shown", "form_closed", "ready"}},
        {{{Kind::FormAccept}},
         true,
         false,
         false,
         61,
         true,
         {"started", "form_shown", "form_closed", "ready"}},
        {{{Kind::FormDecline, 0.5}}, true, false, false, 31, false, {"started", "form_shown", "form_closed"}},
        {{{Kind::InfoError}}, true, true, false, 1, false, {"started", "failed"}},
        {{{Kind::FormError}}, true, false, true, 1, false, {"started", "failed"}},
        {{{Kind::Never}}, false, false, false, 0, false, {"started"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.what));
        testing_support::SandboxHarness fresh{"fresh"};
        auto& sandbox = dynamic_cast<SandboxConsent&>(fresh.services.consent());
        if (c.queued) sandbox.queueOutcome(*c.queued);
        Answer info, form;
        sandbox.requestInfoUpdate({}, [&](const auto& e) {
            info.error = e;
            ++info.calls;
            // As the game does: the form step follows the update.
            if (!e) {
                // Holds the frame of the form call first, and the distance to its answer
                // afterwards.
                form.frame = fresh.frame();
                sandbox.loadAndShowFormIfRequired([&](const auto& fe) {
                    form.error = fe;
                    form.frame = fresh.frame() - form.frame;
                    ++form.calls;
                });
            }
        });
        EXPECT_EQ(info.calls, 0) << "never inside the call";
        // Five seconds are 300 frames, enough for the update and the longest form of 121.
        fresh.run(5);
        EXPECT_EQ(info.calls, c.infoAnswered ? 1 : 0);
        if (c.infoAnswered) {
            EXPECT_EQ(info.error->has_value(), c.infoError);
        }
        if (c.infoAnswered && !c.infoError) {
            EXPECT_EQ(form.calls, 1);
            EXPECT_EQ(form.error->has_value(), c.formError);
            EXPECT_EQ(form.frame, c.formFrames);
        }
        // Ads are allowed when no consent is required or the form was accepted; a decline, an
        // error or a missing answer leaves them off.
        EXPECT_EQ(sandbox.canRequestAds(), c.canRequestAds);
        EXPECT_EQ(fresh.service("consent"), c.what);
        EXPECT_FALSE(sandbox.formShown());
    }
}

TEST_F(SandboxConsentTest, AFormCoversTheGameAndTheConsentButtonsAnswerItAsThePlayerChooses) {
    for (const auto& [button, allows] :
         {std::pair{"TestConsentAccept", true}, std::pair{"TestConsentDecline", false}}) {
        SCOPED_TRACE(button);
        testing_support::SandboxHarness fresh{"fresh"};
        auto& sandbox = dynamic_cast<SandboxConsent&>(fresh.services.consent());
        // The outcome would answer the other way, after a long time.
        sandbox.queueOutcome({allows ? Kind::FormDecline : Kind::FormAccept, 600});
        Answer form;
        sandbox.requestInfoUpdate({}, [&](const auto&) { sandbox.loadAndShowFormIfRequired(into(form)); });
        // The form must come up and hear its buttons even while scaled time stands still.
        fresh.eng.clock().setTimeScale(0);  // as the game does while a form may be up
        fresh.run(1);
        EXPECT_TRUE(sandbox.formShown());
        EXPECT_EQ(fresh.services.coveredBy(), "the consent form");
        ASSERT_TRUE(fresh.shown("TestConsentForm"));
        EXPECT_TRUE(fresh.services.stage().isSandboxView(*fresh.shown(button)));
        ASSERT_TRUE(fresh.press(button));
        EXPECT_EQ(form.calls, 0) << "heard inside the next frame, not inside the press";
        fresh.backend.runFrame();
        EXPECT_EQ(form.calls, 1);
        EXPECT_EQ(sandbox.canRequestAds(), allows);
        EXPECT_FALSE(fresh.services.coveredBy());
        EXPECT_FALSE(fresh.shown("TestConsentForm"));
    }
}

TEST_F(SandboxConsentTest, InTheWindowOnlyThePlayerAnswersTheForm) {
    // With this set, the queued accept after 1 second must not fire: 30 seconds later the form is
    // still unanswered, and the player's decline decides.
    services.stage().setPlayerCloses(true);
    consent.queueOutcome({Kind::FormAccept, 1});
    Answer form;
    consent.requestInfoUpdate({}, [&](const auto&) { consent.loadAndShowFormIfRequired(into(form)); });
    run(30);
    EXPECT_EQ(form.calls, 0);
    ASSERT_TRUE(press("TestConsentDecline"));
    backend.runFrame();
    EXPECT_EQ(form.calls, 1);
    EXPECT_FALSE(consent.canRequestAds());
}

TEST_F(SandboxConsentTest, TheRequestParametersAreKeptAndAFormWithoutAnUpdateFails) {
    Answer early;
    // With no info update before it, the form call completes with an error one frame later.
    consent.loadAndShowFormIfRequired(into(early));
    backend.runFrame();
    ASSERT_EQ(early.calls, 1);
    EXPECT_TRUE(early.error->has_value());

    ConsentService::RequestParameters p;
    p.debug = ConsentService::DebugSettings{ConsentService::DebugGeography::Eea, {"hash-1", "hash-2"}};
    consent.requestInfoUpdate(p, {});
    // No frame has run since the request, so the parameters are stored inside the call, not with
    // its answer.
    ASSERT_TRUE(consent.lastParameters());
    EXPECT_FALSE(consent.lastParameters()->tagForUnderAgeOfConsent);
    ASSERT_TRUE(consent.lastParameters()->debug);
    EXPECT_EQ(consent.lastParameters()->debug->geography, ConsentService::DebugGeography::Eea);
    EXPECT_EQ(consent.lastParameters()->debug->testDeviceHashedIds,
              (std::vector<std::string>{"hash-1", "hash-2"}));
}
