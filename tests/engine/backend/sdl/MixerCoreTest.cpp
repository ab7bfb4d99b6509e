/*
 * Drives the mixer by hand: tests build short clips, start voices and pull frames, so outside the
 * threaded test time passes only as the test mixes. Those tests run at 1000 Hz, where one frame is
 * a millisecond and positions follow from the frame count. A start returns a nonzero id, or 0 when
 * refused. A stopped voice's PCM is held until a mix has passed and collect() is called.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/backend/sdl/MixerCore.hpp"
#include "engine/core/Log.hpp"

using engine::sdl::MixerCore;
using engine::sdl::PcmBuffer;
using engine::sdl::VoiceStart;

namespace {

// `frames` counts per channel, so the buffer holds frames * channels samples.
std::shared_ptr<const PcmBuffer> constant(float value, std::size_t frames, int channels = 1,
                                          int rate = 1000) {
    return PcmBuffer::fromFloat(std::vector<float>(frames * static_cast<std::size_t>(channels), value),
                                channels, rate);
}

// Each frame has its own value, so a wrong read position shows in the output, where a constant
// clip would hide it.
std::shared_ptr<const PcmBuffer> ramp(std::size_t frames, int rate = 1000) {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = static_cast<float>(i) / static_cast<float>(frames);
    return PcmBuffer::fromFloat(std::move(s), 1, rate);
}

std::vector<float> mixFrames(MixerCore& m, std::size_t frames) {
    std::vector<float> out(frames * static_cast<std::size_t>(m.channels()));
    m.mix(out.data(), frames);
    return out;
}

// Index of the last non-silent frame + 1 (mono).
std::size_t soundingLength(const std::vector<float>& out) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] != 0.0f) n = i + 1;
    return n;
}

}  // namespace

TEST(MixerCore, VoicesAddAndMuteSilencesOneWhileItKeepsRunning) {
    MixerCore m(1000, 1);
    const auto a = m.start({.pcm = constant(0.25f, 400)});
    const auto b = m.start({.pcm = constant(0.5f, 400)});
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_FLOAT_EQ(mixFrames(m, 100)[50], 0.75f);

    EXPECT_TRUE(m.setMute(b, true));
    EXPECT_FLOAT_EQ(mixFrames(m, 100)[50], 0.25f);
    // Two blocks of 100 frames make 0.2 s, the muted one included.
    EXPECT_NEAR(m.position(b), 0.2, 1e-9) << "a muted voice still advances";

    EXPECT_TRUE(m.setMute(b, false));
    EXPECT_TRUE(m.setVolume(a, 0.5f));
    // 0.25 * 0.5 from the first voice plus 0.5 from the second.
    EXPECT_FLOAT_EQ(mixFrames(m, 100)[50], 0.625f);
}

TEST(MixerCore, PitchScalesTheLengthAndResamplesBetweenRates) {
    struct Case {
        float pitch;
        int clipRate;
        // 1000 * 1000 / (pitch * clipRate): pitch 2 halves the length to 500, and a 500 Hz clip
        // lasts 2000 output frames.
        std::size_t expectedFrames;
    };
    // 1000 frames at the clip's rate, mixed at 1000 Hz.
    for (const Case c :
         {Case{2.0f, 1000, 500}, Case{0.5f, 1000, 2000}, Case{1.0f, 500, 2000}, Case{1.0f, 2000, 500}}) {
        MixerCore m(1000, 1);
        const auto id = m.start({.pcm = constant(0.5f, 1000, 1, c.clipRate), .pitch = c.pitch});
        const auto out = mixFrames(m, 3000);
        EXPECT_EQ(soundingLength(out), c.expectedFrames) << "pitch " << c.pitch << " rate " << c.clipRate;
        EXPECT_FALSE(m.isPlaying(id));
    }
}

TEST(MixerCore, LinearInterpolationFillsInBetweenSamples) {
    MixerCore m(1000, 1);
    m.start({.pcm = PcmBuffer::fromFloat({0.0f, 1.0f, 0.0f, -1.0f}, 1, 1000), .pitch = 0.5f});
    const auto out = mixFrames(m, 8);
    // At half pitch the read position moves 0.5 per frame, so frame 1 is (0 + 1) / 2. Frame 7
    // reads at 3.5, past the last sample, which is held at -1 instead of fading to 0.
    const std::vector<float> expected{0.0f, 0.5f, 1.0f, 0.5f, 0.0f, -0.5f, -1.0f, -1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << "frame " << i;
}

TEST(MixerCore, LoopWrapsAroundAndKeepsPlaying) {
    MixerCore m(1000, 1);
    const auto id = m.start({.pcm = ramp(100), .loop = true});
    const auto out = mixFrames(m, 250);
    // Frame 200 begins the third pass through the 100-frame clip, so it must match frame 0.
    for (std::size_t i = 0; i < 50; ++i)
        ASSERT_FLOAT_EQ(out[200 + i], out[i]) << i;
    EXPECT_TRUE(m.isPlaying(id));
    // The position counts within the clip: 250 frames less two passes of 100 leave 50, or 0.05 s.
    EXPECT_NEAR(m.position(id), 0.05, 1e-9);

    EXPECT_TRUE(m.setLoop(id, false));
    // The voice stands at frame 50, so it runs out halfway through this block.
    mixFrames(m, 100);
    EXPECT_FALSE(m.isPlaying(id)) << "with the loop off the voice ends at the clip's end";
}

TEST(MixerCore, StopEndsAVoiceAndReleasesItsPcm) {
    MixerCore m(1000, 1);
    auto pcm = constant(0.5f, 1000);
    std::weak_ptr<const PcmBuffer> watch = pcm;
    // Moved in, so the test keeps no owning reference and `watch` shows when the mixer lets go.
    const auto id = m.start({.pcm = std::move(pcm)});
    mixFrames(m, 10);
    m.stop(id);
    EXPECT_FALSE(m.isPlaying(id));
    EXPECT_FALSE(m.setVolume(id, 1.0f));
    EXPECT_FALSE(watch.expired()) << "kept until the audio side has let go";
    // This mix is a needed step as well as a check: the audio side has to pass the stopped voice
    // before collect() may free its clip.
    EXPECT_EQ(soundingLength(mixFrames(m, 100)), 0u);
    m.collect();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(m.busyVoices(), 0);

    const auto again = m.start({.pcm = constant(0.5f, 10)});
    EXPECT_NE(again, id) << "a reused slot gets a new id";
    m.stop(id);  // the old id must not touch the new voice
    EXPECT_TRUE(m.isPlaying(again));
}

TEST(MixerCore, OutputIsClampedForFloatAndInt16) {
    MixerCore m(1000, 2);
    for (int i = 0; i < 3; ++i)
        m.start({.pcm = constant(0.5f, 100, 1)});
    m.start({.pcm = PcmBuffer::fromFloat(std::vector<float>(200, -0.2f), 2, 1000)});
    const auto out = mixFrames(m, 10);
    // Mono voices go to both channels at full level: 3 * 0.5 less 0.2 from the stereo voice is
    // 1.3, held at 1.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);

    MixerCore q(1000, 1);
    q.start({.pcm = constant(0.7f, 100)});
    q.start({.pcm = constant(0.7f, 100)});
    const auto low = q.start({.pcm = constant(-1.0f, 100)});
    std::vector<std::int16_t> pcm16(20);
    q.mixInt16(pcm16.data(), 10);
    EXPECT_EQ(pcm16[0], 13107);  // 0.4 * 32767
    // The stop has to count from the first frame of the next block. The sum is then 1.4, which
    // would overflow 16 bits if it were not held at 1.
    q.stop(low);
    q.mixInt16(pcm16.data() + 10, 10);
    EXPECT_EQ(pcm16[10], 32767);
}

TEST(MixerCore, RejectsUnusablePcmAndAFullVoiceTable) {
    engine::LogCapture log;
    MixerCore m(1000, 1);
    EXPECT_EQ(m.start({}), 0u);
    EXPECT_EQ(m.start({.pcm = PcmBuffer::fromFloat({0.1f}, 0, 1000)}), 0u);
    // Nothing is mixed inside the loop, so no voice can end and each start takes another slot.
    for (int i = 0; i < MixerCore::kMaxVoices; ++i)
        ASSERT_NE(m.start({.pcm = constant(0.01f, 100)}), 0u);
    EXPECT_EQ(m.start({.pcm = constant(0.01f, 100)}), 0u);
    EXPECT_TRUE(log.contains("voices are busy"));
    // 200 frames outlast the 100-frame clips. No collect() follows, so start() has to make use of
    // the ended slots without one.
    mixFrames(m, 200);  // all end
    EXPECT_NE(m.start({.pcm = constant(0.01f, 100)}), 0u) << "ended voices free their slots";
}

TEST(MixerCore, GameAndAudioThreadsShareVoicesSafely) {
    engine::LogCapture log;  // a full table now and then is fine here
    MixerCore m(48000, 2);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> buf(256 * 2);
        while (!done.load())
            m.mix(buf.data(), 256);
    });
    const auto pcm = constant(0.1f, 300);
    std::vector<engine::sdl::VoiceId> ids;
    for (int round = 0; round < 2000; ++round) {
        // Every third voice loops and ends only when stopped; the others run out by themselves at
        // pitches from 1.0 to 2.8.
        const auto id = m.start(
            {.pcm = pcm, .pitch = 1.0f + static_cast<float>(round % 7) * 0.3f, .loop = round % 3 == 0});
        if (id) ids.push_back(id);
        // At most 40 ids are kept, and the oldest is stopped first. Some may belong to ended
        // voices, so the calls here also meet stale ids.
        if (ids.size() > 40) {
            m.stop(ids.front());
            ids.erase(ids.begin());
        }
        for (auto v : ids)
            m.setVolume(v, 0.5f);
    }
    m.stopAll();
    // The audio thread must still be mixing here. Stopped voices are released only after a mix has
    // passed them, so setting `done` before this loop could leave it waiting forever.
    while (m.busyVoices() > 0) {
        m.collect();
        std::this_thread::yield();
    }
    done = true;
    audio.join();
    // The one reference left is `pcm` itself.
    EXPECT_EQ(pcm.use_count(), 1) << "every voice let go of the shared PCM";
}
