/*
 * Drives the sandbox remote config service frame by frame through a test harness and checks what a
 * fetch or an activation answers, in which frame, and which values can then be read. A value
 * travels in steps: it is put in the server's table, a fetch brings it over, and an activation
 * makes it readable. Tests steer a fetch by queueing an outcome before it, then let simulated time
 * run so that the completion can arrive. The fixture keeps one record per call, which its
 * completion fills in later.
 */
#include "engine/services/SandboxRemoteConfig.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/SandboxHarness.hpp"
#include "engine/device/Device.hpp"

using engine::RemoteConfigService;
using engine::SandboxRemoteConfig;
using Kind = SandboxRemoteConfig::FetchOutcome::Kind;
using Source = engine::RemoteConfigValue::Source;
using Status = RemoteConfigService::FetchStatus;

namespace {

class SandboxRemoteConfigTest : public ::testing::Test, protected testing_support::SandboxHarness {
  protected:
    // What one completion reported. An empty result means it has not run, which differs from an
    // answer of false; calls lets a test catch a completion that runs twice.
    struct Answer {
        std::optional<bool> result;
        std::uint64_t frame = 0;
        int calls = 0;
    };
    Answer& fetch(std::chrono::seconds expiry = std::chrono::seconds(0)) {
        // Each record is allocated on its own because the completion keeps a reference to it.
        // Growing the vector moves only the pointers, so records handed out earlier stay valid
        // while later calls add more.
        answers.push_back(std::make_unique<Answer>());
        Answer& a = *answers.back();
        remote.fetch(expiry, [this, &a](bool ok) { note(a, ok); });
        return a;
    }
    Answer& activate() {
        answers.push_back(std::make_unique<Answer>());
        Answer& a = *answers.back();
        remote.activate([this, &a](bool changed) { note(a, changed); });
        return a;
    }
    void note(Answer& a, bool v) {
        a.result = v;
        // This is the harness's absolute frame number, so a test that does not start at frame 0
        // must subtract the frame in which it asked.
        a.frame = frame();
        ++a.calls;
    }

    // The cast on a reference throws std::bad_cast if the harness was set up with another
    // implementation, so a test cannot run against the wrong service. It relies on the harness
    // base being constructed before this member.
    SandboxRemoteConfig& remote = dynamic_cast<SandboxRemoteConfig&>(services.remoteConfig());
    std::vector<std::unique_ptr<Answer>> answers;
};

}  // namespace

TEST_F(SandboxRemoteConfigTest, EachFetchTakesTheNextOutcomeAndAnswersOnALaterFrame) {
    struct Case {
        std::vector<SandboxRemoteConfig::FetchOutcome> queued;
        std::optional<bool> result;  // none: no answer
        std::uint64_t frames;        // after the fetch that the answer comes in
        Status status;
        std::vector<std::string> what;
    };
    // The rows share one service and run in order, so each also starts from the state left by the
    // one before. The harness runs 60 frames a second: a delay of 1.5 seconds answers 90 frames
    // after the fetch, while an outcome without a delay answers on the next frame.
    const std::vector<Case> cases = {
        {{}, true, 1, Status::Success, {"started", "fetched"}},
        {{{Kind::Ok}}, true, 1, Status::Success, {"started", "fetched"}},
        {{{Kind::Fail}}, false, 1, Status::Failure, {"started", "fetch_failed"}},
        {{{Kind::Late, 1.5}}, true, 90, Status::Success, {"started", "fetched"}},
        {{{Kind::Never}}, std::nullopt, 0, Status::Pending, {"started"}},
    };
    // Passes count fetches over the service's whole life. Clearing the trace does not restart
    // them, so the third row's records carry pass 3.
    int pass = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.what) + " after " + std::to_string(c.frames));
        for (const auto& o : c.queued)
            remote.queueFetch(o);
        trace.clear();
        const std::uint64_t asked = frame();
        Answer& a = fetch();
        ++pass;
        EXPECT_EQ(a.calls, 0) << "never inside the call";
        EXPECT_EQ(remote.fetchInfo().lastFetchStatus, Status::Pending);
        // Five seconds is 300 frames, well past the 90 of the slowest row, so silence in the last
        // row means no answer rather than a late one.
        run(5);
        EXPECT_EQ(a.result, c.result);
        EXPECT_LE(a.calls, 1);
        // Without an answer the recorded frame is still 0, and subtracting the asking frame from
        // it would wrap around in unsigned arithmetic.
        if (c.result) {
            EXPECT_EQ(a.frame - asked, c.frames);
        }
        EXPECT_EQ(remote.fetchInfo().lastFetchStatus, c.status);
        std::vector<std::string> what;
        for (const auto& r : trace.records()) {
            EXPECT_EQ(r["pass"], pass);
            what.push_back(r["what"]);
        }
        EXPECT_EQ(what, c.what);
    }
    // The third row failed, so None here shows that the reason does not outlast the fetches that
    // followed. The next fetch then sets it afresh.
    EXPECT_EQ(remote.fetchInfo().failureReason, RemoteConfigService::FailureReason::None);
    remote.queueFetch({Kind::Fail});
    fetch();
    run(0.1);
    EXPECT_EQ(remote.fetchInfo().failureReason, RemoteConfigService::FailureReason::Error);
}

TEST_F(SandboxRemoteConfigTest, OutcomesAreTakenFirstInFirstOutThenTheDefault) {
    remote.queueFetch({Kind::Fail});
    remote.queueFetch({Kind::Late, 0.5});
    // All three are asked in frame 0 and may be under way together. Each takes its outcome when it
    // is called: the failure, the half-second delay, then the default success because the queue is
    // empty.
    Answer& first = fetch();
    Answer& second = fetch();
    Answer& third = fetch();
    run(1);
    EXPECT_EQ(first.result, false);
    EXPECT_EQ(second.result, true);
    // Half a second is 30 frames, so the second fetch finishes after the third. The trace below
    // therefore lists pass 3 before pass 2.
    EXPECT_EQ(second.frame, 30u);
    EXPECT_EQ(third.result, true);
    EXPECT_EQ(third.frame, 1u);
    EXPECT_EQ(service("remote"),
              (std::vector<std::string>{"started pass 1", "started pass 2", "started pass 3",
                                        "fetch_failed pass 1", "fetched pass 3", "fetched pass 2"}));
}

TEST_F(SandboxRemoteConfigTest, ReadsGiveTheActivatedServerValueElseTheInAppDefaultElseNone) {
    remote.setDefaults({{"draw_theme", std::int64_t{1}}, {"ratio", 0.25}, {"flag", true}, {"label", "x"}});
    remote.serveTable({{"Ads_Interval", SandboxRemoteConfig::KeyType::Number, "30"},
                       {"draw_theme", SandboxRemoteConfig::KeyType::Number, "4"}});
    // The server already holds 4 for this key, but until it is fetched and activated the default
    // is read, with the number 1 turned into text.
    EXPECT_EQ(remote.value("draw_theme"), (engine::RemoteConfigValue{Source::Default, "1"}));
    EXPECT_EQ(remote.value("ratio").text, "0.25");
    EXPECT_EQ(remote.value("flag").asBool(), true);
    EXPECT_EQ(remote.value("Ads_Interval").source, Source::None) << "served, not yet fetched";
    EXPECT_EQ(remote.value("draw_them").source, Source::None) << "keys compare exactly";

    fetch();
    run(0.1);
    EXPECT_EQ(remote.value("Ads_Interval").source, Source::None) << "fetched, not yet activated";
    Answer& activated = activate();
    EXPECT_EQ(activated.calls, 0);
    run(0.1);
    EXPECT_EQ(activated.result, true);
    EXPECT_EQ(remote.value("Ads_Interval"), (engine::RemoteConfigValue{Source::Remote, "30"}));
    EXPECT_EQ(remote.value("draw_theme").asNumber(), 4.0) << "the server's value wins over the default";
    // The result is still empty straight after the call because an activation, like a fetch,
    // answers on a later frame. The false arrives during the run below.
    EXPECT_EQ(activate().result, std::nullopt);
    run(0.1);
    EXPECT_EQ(answers.back()->result, false) << "nothing new to activate";

    // A value set while a fetch is under way is in its answer; a key the server drops goes back to
    // the default, or to none.
    remote.queueFetch({Kind::Late, 1});
    fetch();
    // serve returns an error text when it refuses a value, so a false check means it was accepted.
    // Passing nullopt takes the key off the server.
    EXPECT_FALSE(remote.serve("Ads_Interval", "45"));
    EXPECT_FALSE(remote.serve("draw_theme", std::nullopt));
    run(1.1);
    activate();
    run(0.1);
    EXPECT_EQ(remote.value("Ads_Interval").asNumber(), 45.0);
    EXPECT_EQ(remote.value("draw_theme").source, Source::Default);

    // A failed fetch brings nothing: the active values stay.
    remote.serve("Ads_Interval", "60");
    remote.queueFetch({Kind::Fail});
    fetch();
    run(0.1);
    activate();
    run(0.1);
    // The 60 was served but the fetch failed, so there is nothing to activate and 45 from the
    // previous round remains.
    EXPECT_EQ(answers.back()->result, false);
    EXPECT_EQ(remote.value("Ads_Interval").asNumber(), 45.0);
}

TEST_F(SandboxRemoteConfigTest, TheKeyTableTypesWhatTheServerMayHold) {
    using Type = SandboxRemoteConfig::KeyType;
    remote.serveTable({{"Ads_Interval", Type::Number, "30"},
                       {"hien_qc", Type::Boolean, "true"},
                       {"rating_location", Type::Text, "win_screen"}});
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Ads_Interval", "thirty"},
        {"Ads_Interval", ""},
        {"hien_qc", "maybe"},
    };
    // Here a true check means refusal, since an error text came back. An empty string is no number
    // either, so it is refused rather than read as zero.
    for (const auto& [key, value] : refused)
        EXPECT_TRUE(remote.serve(key, value)) << key << " " << value;
    EXPECT_EQ(remote.serve("Ads_Interval", "thirty"),
              "Ads_Interval is a number in the key table, got 'thirty'");
    EXPECT_EQ(remote.serve("hien_qc", "maybe"), "hien_qc is true or false in the key table, got 'maybe'");
    // Any text that reads as a number passes, including negative, non-finite and overflowing ones.
    // Code that reads such a key must cope with them.
    for (const char* ok : {"3.9", "-3.9", "nan", "inf", "1e999"})
        EXPECT_FALSE(remote.serve("Ads_Interval", ok)) << ok;
    // Letter case does not matter for true and false.
    EXPECT_FALSE(remote.serve("hien_qc", "FALSE"));
    EXPECT_FALSE(remote.serve("rating_location", "anything at all"));
    // A key outside the table has no type to check against, so its text is taken as it is.
    EXPECT_FALSE(remote.serve("not_in_the_table", "any text"));
    EXPECT_FALSE(remote.serve("Ads_Interval", std::nullopt)) << "no value fits every type";
}

TEST_F(SandboxRemoteConfigTest, AFetchWithinItsCacheExpiryIsAnsweredFromTheCacheWithoutAnOutcome) {
    fetch();
    run(0.1);
    const auto fetchedAt = remote.fetchInfo().fetchTime;
    ASSERT_TRUE(fetchedAt);
    // The run moved the clock on by 100 ms, so the expected time is the reading from before it.
    EXPECT_EQ(*fetchedAt, eng.device().now() - std::chrono::microseconds(100'000)) << "the device's clock";
    remote.queueFetch({Kind::Fail});
    // The last fetch is about 0.1 seconds old, well within 60, so the cache answers true. The
    // queued failure stays in the queue and the fetch time does not move.
    Answer& cached = fetch(std::chrono::seconds(60));
    run(0.1);
    EXPECT_EQ(cached.result, true);
    EXPECT_EQ(remote.fetchInfo().fetchTime, fetchedAt);
    Answer& asked = fetch(std::chrono::seconds(0));
    run(0.1);
    EXPECT_EQ(asked.result, false) << "the queued outcome waited for a fetch that asks the server";
}

TEST_F(SandboxRemoteConfigTest, ACacheExpiryOfAnyLengthKeepsTheCache) {
    fetch();
    run(0.1);
    // These lengths do not fit finer clock units: a thousand years is about 3.15e19 nanoseconds,
    // past the 9.2e18 limit of 64 bits, and the largest seconds value overflows even in
    // microseconds. An expiry that wrapped to a negative number would look expired and use up the
    // queued failure.
    for (const std::chrono::seconds expiry :
         {std::chrono::seconds(std::chrono::hours(24 * 365 * 1000)), std::chrono::seconds::max()}) {
        SCOPED_TRACE(expiry.count());
        remote.queueFetch({Kind::Fail});
        Answer& cached = fetch(expiry);
        run(0.1);
        EXPECT_EQ(cached.result, true);
        // An expiry of zero asks the server and uses up the failure, leaving the queue empty for
        // the next round. That round is still answered from the cache, so a failed fetch does not
        // discard it.
        Answer& asked = fetch(std::chrono::seconds(0));
        run(0.1);
        EXPECT_EQ(asked.result, false) << "the queued failure was left for a fetch that asks the server";
    }
}

TEST_F(SandboxRemoteConfigTest, ACallInsideACompletionWaitsForTheNextFrame) {
    std::vector<std::uint64_t> at;
    // The function passes itself on by reference, so it and the list must outlive the run. It
    // fetches from the first completion, activates from the second and stops at the third.
    std::function<void(bool)> again = [&](bool) {
        at.push_back(frame());
        if (at.size() == 1) remote.fetch(std::chrono::seconds(0), again);
        if (at.size() == 2) remote.activate(again);
    };
    remote.fetch(std::chrono::seconds(0), again);
    run(0.1);
    // Each call made inside a completion is answered one frame later, not in the same frame, which
    // gives 1, 2, 3.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{1, 2, 3}));
}
