#include <gtest/gtest.h>

#include "engine/backend/sdl/FramePacer.hpp"

using engine::sdl::FramePacer;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

namespace {
const FramePacer::Clock::time_point t0{std::chrono::seconds(100)};
}

TEST(FramePacer, SchedulesAgainstAbsoluteDeadlinesWithoutDrift) {
    FramePacer pacer(60);
    pacer.restart(t0);
    FramePacer::Clock::time_point at = t0;
    for (int frame = 1; frame <= 6000; ++frame) {
        at = pacer.next(at + milliseconds(5));  // each frame's work takes 5 ms, then we sleep
        ASSERT_EQ(at, t0 + nanoseconds(frame * 1'000'000'000LL / 60)) << frame;
    }
    EXPECT_EQ(at, t0 + std::chrono::seconds(100)) << "6000 frames at 60 Hz end exactly 100 s later";
    EXPECT_EQ(pacer.resyncs(), 0u);
}

TEST(FramePacer, ALittleLateCatchesUpButALongStallStartsOver) {
    FramePacer pacer(50);  // 20 ms
    pacer.restart(t0);
    // Frame 1 ends 30 ms in: no sleep, and frame 2 still aims for 40 ms.
    EXPECT_EQ(pacer.next(t0 + milliseconds(30)), t0 + milliseconds(30));
    EXPECT_EQ(pacer.next(t0 + milliseconds(35)), t0 + milliseconds(40));
    // A 200 ms stall: go on at once and schedule from there, with no burst of short frames.
    const auto stall = t0 + milliseconds(240);
    EXPECT_EQ(pacer.next(stall), stall);
    EXPECT_EQ(pacer.resyncs(), 1u);
    EXPECT_EQ(pacer.next(stall + milliseconds(1)), stall + milliseconds(20));
}

TEST(FramePacer, RateChangesRestartAndZeroMeansUnpaced) {
    FramePacer pacer(60);
    pacer.restart(t0);
    pacer.setRate(30, t0);
    EXPECT_EQ(pacer.next(t0 + milliseconds(1)), t0 + nanoseconds(1'000'000'000LL / 30));
    pacer.setRate(0, t0);
    EXPECT_EQ(pacer.next(t0 + milliseconds(2)), t0 + milliseconds(2));
}
