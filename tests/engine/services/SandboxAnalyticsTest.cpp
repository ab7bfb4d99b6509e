/*
 * Checks the sandbox analytics service, which answers dependency checks from a queue of outcomes
 * and writes events to the trace. The fixture's ask() starts a check and hands back an Answer that
 * the callback fills in once the backend runs frames. Tests compare the status and also the frame,
 * because an answer must come in a later frame than the one that asked.
 */
#include "engine/services/SandboxAnalytics.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/FrameHook.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/services/Services.hpp"

using engine::AnalyticsService;
using engine::SandboxAnalytics;
using Status = AnalyticsService::DependencyStatus;
using Kind = SandboxAnalytics::Outcome::Kind;

namespace {

class SandboxAnalyticsTest : public ::testing::Test {
  protected:
    // One dependency check asked now; what it got and in which frame.
    struct Answer {
        std::optional<Status> status;
        std::uint64_t frame = 0;
        int calls = 0;
    };
    Answer& ask() {
        // Each Answer has its own heap object, because the callback keeps a reference to it and a
        // growing vector would move its elements.
        answers.push_back(std::make_unique<Answer>());
        Answer& a = *answers.back();
        sandbox.checkDependencies([this, &a](Status s) {
            a.status = s;
            a.frame = eng.clock().frameCount();
            ++a.calls;
        });
        return a;
    }

    // Declaration order matters: the engine uses the folder, and the backend, the trace and the
    // sandbox reference use the engine, so it is built before them and destroyed after them.
    testing_support::TempFolder tmp;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    testing_support::TraceCapture trace{eng.trace()};
    SandboxAnalytics& sandbox = dynamic_cast<SandboxAnalytics&>(eng.services().analytics());
    std::vector<std::unique_ptr<Answer>> answers;
};

}  // namespace

TEST_F(SandboxAnalyticsTest, EachCheckTakesTheNextQueuedOutcomeAndAnswersOnALaterFrame) {
    struct Case {
        std::vector<SandboxAnalytics::Outcome> queued;
        std::optional<Status> status;  // none: no answer
        std::uint64_t frames;          // frames after the check that the answer comes in
        std::vector<std::string> what;
    };
    // At 60 frames a second, Late 2 answers 120 frames after the check. Late 0 still waits one
    // frame, and the frame count of the Never row is not compared.
    const std::vector<Case> cases = {
        {{}, Status::Available, 1, {"started", "ready"}},
        {{{Kind::Available}}, Status::Available, 1, {"started", "ready"}},
        {{{Kind::Unavailable}}, Status::Unavailable, 1, {"started", "failed"}},
        {{{Kind::Late, 2}}, Status::Available, 120, {"started", "ready"}},
        {{{Kind::Late, 0}}, Status::Available, 1, {"started", "ready"}},
        {{{Kind::Never}}, std::nullopt, 0, {"started"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.what) + " after " + std::to_string(c.frames));
        for (const auto& o : c.queued)
            sandbox.queueOutcome(o);
        trace.clear();
        const std::uint64_t askedAt = eng.clock().frameCount();
        Answer& a = ask();
        EXPECT_EQ(a.calls, 0) << "never inside the call";
        // 600 frames are ten seconds, far past the slowest answer, so a check still open by then
        // counts as unanswered.
        backend.runFrames(600);
        EXPECT_EQ(a.status, c.status);
        EXPECT_LE(a.calls, 1);
        if (c.status) {
            EXPECT_EQ(a.frame - askedAt, c.frames);
        }
        std::vector<std::string> what;
        for (const auto& r : trace.records()) {
            EXPECT_EQ(r["kind"], "service");
            EXPECT_EQ(r["name"], "analytics");
            what.push_back(r["what"]);
        }
        EXPECT_EQ(what, c.what);
    }
}

TEST_F(SandboxAnalyticsTest, OutcomesAreTakenFirstInFirstOutThenTheDefault) {
    sandbox.queueOutcome({Kind::Unavailable});
    sandbox.queueOutcome({Kind::Late, 0.5});
    sandbox.queueOutcome({Kind::Never});
    // Each check waits on its own: the fourth, left with the default, is answered in frame 1, well
    // before the second, whose 0.5 seconds last until frame 30.
    Answer& first = ask();
    Answer& second = ask();
    Answer& third = ask();
    Answer& fourth = ask();
    backend.runFrames(60);
    EXPECT_EQ(first.status, Status::Unavailable);
    EXPECT_EQ(first.frame, 1u);
    EXPECT_EQ(second.status, Status::Available);
    EXPECT_EQ(second.frame, 30u);
    EXPECT_FALSE(third.status);
    EXPECT_EQ(fourth.status, Status::Available);
    EXPECT_EQ(fourth.frame, 1u);
}

namespace {

// Asks for a dependency check from the focus handlers, which run before the services' update.
class FocusAsker : public engine::Component {
  public:
    explicit FocusAsker(std::function<void()> ask) : ask_(std::move(ask)) {}
    void onFocus(bool) override { ask_(); }

  private:
    std::function<void()> ask_;
};

}  // namespace

TEST_F(SandboxAnalyticsTest, ACheckAskedDuringAFrameOrInsideAnAnswerWaitsForTheNextFrame) {
    std::vector<std::uint64_t> answeredAt;
    // Captures itself by reference to ask again from inside its own answer, and stops after three:
    // asked in frames 4, 5 and 6, answered in 5, 6 and 7.
    std::function<void(Status)> again = [&](Status) {
        answeredAt.push_back(eng.clock().frameCount());
        if (answeredAt.size() < 3) sandbox.checkDependencies(again);
    };
    eng.createObject("asker").addComponent<testing_support::FrameHook>([&] {
        if (eng.clock().frameCount() == 4) sandbox.checkDependencies(again);
    });
    backend.runFrames(10);
    EXPECT_EQ(answeredAt, (std::vector<std::uint64_t>{5, 6, 7}));

    answeredAt.clear();
    eng.createObject("focus").addComponent<FocusAsker>(
        [&] { sandbox.checkDependencies([&](Status) { answeredAt.push_back(eng.clock().frameCount()); }); });
    // This check is already waiting when the services update in frame 11, and that update must not
    // answer it yet.
    backend.setFocus(false);
    backend.runFrames(3);
    EXPECT_EQ(answeredAt, (std::vector<std::uint64_t>{12})) << "asked in frame 11";
}

TEST_F(SandboxAnalyticsTest, EventsAreRecordedWithTheirParametersInOrder) {
    sandbox.logEvent("level_end", {{"zone", 3}, {"average", 2.5}, {"mode", "posing"}});
    sandbox.logEvent("session_2m", {});
    // No frame runs in between, so the events are recorded inside the calls. Parameters keep the
    // order they were given in, and numbers stay unquoted.
    EXPECT_EQ(
        trace.of("analytics"),
        (std::vector<std::string>{
            R"({"kind":"analytics","name":"level_end","params":{"zone":3,"average":2.5,"mode":"posing"}})",
            R"({"kind":"analytics","name":"session_2m","params":{}})"}));
}
