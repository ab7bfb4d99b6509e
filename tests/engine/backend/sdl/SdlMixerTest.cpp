/*
 * Runs the engine's side of the mixer on SDL's dummy driver, which plays in real time without a
 * sound card. A clip is converted when first started and then shared by its voices, and update()
 * drops the cached copy once clip and voices are gone.
 */
#include "engine/backend/sdl/SdlMixer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioClip.hpp"

using namespace engine::sdl;

namespace {

class SdlMixerTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto device = SdlAudioDevice::open({.driver = "dummy"}, error);
        // A fatal failure in SetUp() keeps the test body from running, so no test meets an empty
        // `mixer`.
        ASSERT_TRUE(device) << error;
        mixer = std::make_unique<SdlMixer>(std::move(device));
    }
    // Waits (the dummy device drains at about real speed) until the voice ends or 10 s pass.
    void waitForEnd(engine::VoiceId id) {
        // The time limit keeps an endless voice from hanging the run; callers check afterwards
        // whether it really ended.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (mixer->isVoicePlaying(id) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::unique_ptr<SdlMixer> mixer;
};

}  // namespace

TEST_F(SdlMixerTest, AClipIsConvertedOnceAndLetGoOnceItAndItsVoicesAreGone) {
    auto clip =
        engine::AudioClip::fromInt16("blip", 1, 48000, std::vector<std::int16_t>(2400, 8000));  // 50 ms
    const engine::VoiceId a = mixer->startVoice(clip, {});
    const engine::VoiceId b = mixer->startVoice(clip, {.volume = 0.5f});
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    // Volume belongs to the voice, so two different volumes still share one converted clip.
    EXPECT_EQ(mixer->cachedClips(), 1u);
    waitForEnd(a);
    waitForEnd(b);
    EXPECT_FALSE(mixer->isVoicePlaying(a));
    EXPECT_EQ(mixer->voicePosition(a), 0.0);
    // Drops the test's own reference. The cache must not keep the clip alive, or the entry would
    // outlast the update() below.
    clip.reset();
    mixer->update(1.0 / 60);
    EXPECT_EQ(mixer->cachedClips(), 0u);
    EXPECT_EQ(mixer->core().busyVoices(), 0);
}

TEST_F(SdlMixerTest, VoicesFollowTheirSettingsAndStop) {
    auto clip = engine::AudioClip::fromFloat("hum", 2, 44100, std::vector<float>(2 * 44100, 0.25f));  // 1 s
    const engine::VoiceId id = mixer->startVoice(clip, {.loop = true});
    ASSERT_NE(id, 0u);
    mixer->adjustVoice(id, {.volume = 0.2f, .pitch = 2.0f, .loop = true, .mute = true});
    EXPECT_TRUE(mixer->isVoicePlaying(id));
    mixer->stopVoice(id);
    // The voice loops, so only the stop can end this wait before its time limit.
    waitForEnd(id);
    EXPECT_FALSE(mixer->isVoicePlaying(id));
    // Ended or unknown voices are ignored.
    mixer->adjustVoice(id, {});
    mixer->stopVoice(12345);
    EXPECT_FALSE(mixer->isVoicePlaying(12345));
}

TEST_F(SdlMixerTest, SilenceAndNoClipStartNothing) {
    EXPECT_EQ(mixer->startVoice(engine::AudioClip::silent("missing"), {}), 0u);
    EXPECT_EQ(mixer->startVoice(nullptr, {}), 0u);
    // A refused start must leave no cache entry behind.
    EXPECT_EQ(mixer->cachedClips(), 0u);
}
