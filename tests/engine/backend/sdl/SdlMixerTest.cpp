#include "engine/backend/sdl/SdlMixer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.hpp"

using namespace engine::sdl;

namespace {

// Over a manual "dummy" device: SDL's audio thread never runs, the test mixes the buffers itself,
// so every step is exact and no test waits on the clock.
class SdlMixerTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto opened = SdlAudioDevice::open({.driver = "dummy", .manual = true}, error);
        ASSERT_TRUE(opened) << error;
        device = opened.get();
        mixer = std::make_unique<SdlMixer>(std::move(opened));
    }
    // Mixes `seconds` of the device's output as its callback would, in buffers of its size.
    std::vector<float> play(double seconds) {
        const int channels = device->channels();
        const auto frames = static_cast<std::size_t>(seconds * device->sampleRate());
        std::vector<float> out(frames * static_cast<std::size_t>(channels));
        constexpr std::size_t kBuffer = 512;
        for (std::size_t at = 0; at < frames; at += kBuffer) {
            const std::size_t n = std::min(kBuffer, frames - at);
            device->render(reinterpret_cast<Uint8*>(out.data() + at * static_cast<std::size_t>(channels)),
                           static_cast<int>(n * static_cast<std::size_t>(channels) * sizeof(float)));
        }
        return out;
    }
    static float loudest(const std::vector<float>& samples) {
        float m = 0.0f;
        for (float s : samples)
            m = std::max(m, std::abs(s));
        return m;
    }
    SdlAudioDevice* device = nullptr;  // owned by the mixer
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
    EXPECT_EQ(mixer->cachedClips(), 1u);
    const std::vector<float> first = play(0.025);
    EXPECT_TRUE(mixer->isVoicePlaying(a));
    EXPECT_GT(mixer->voicePosition(a), 0.0);
    // Both voices sound: 8000/32768 at full volume plus half that.
    EXPECT_NEAR(loudest(first), 1.5f * 8000.0f / 32768.0f, 0.01f);
    play(0.05);
    EXPECT_FALSE(mixer->isVoicePlaying(a));
    EXPECT_FALSE(mixer->isVoicePlaying(b));
    EXPECT_EQ(mixer->voicePosition(a), 0.0);
    EXPECT_EQ(loudest(play(0.01)), 0.0f);
    mixer->update(1.0 / 60);
    EXPECT_EQ(mixer->cachedClips(), 1u) << "the clip still lives";
    clip.reset();
    mixer->update(1.0 / 60);
    EXPECT_EQ(mixer->cachedClips(), 0u);
    EXPECT_EQ(mixer->core().busyVoices(), 0);
}

TEST_F(SdlMixerTest, VoicesFollowTheirSettingsAndStop) {
    auto clip = engine::AudioClip::fromFloat("hum", 2, 44100, std::vector<float>(2 * 44100, 0.25f));  // 1 s
    const engine::VoiceId id = mixer->startVoice(clip, {.loop = true});
    ASSERT_NE(id, 0u);
    EXPECT_NEAR(loudest(play(0.01)), 0.25f, 1e-4f);
    mixer->adjustVoice(id, {.volume = 0.2f, .pitch = 2.0f, .loop = true, .mute = false});
    EXPECT_NEAR(loudest(play(0.01)), 0.05f, 1e-4f);
    mixer->adjustVoice(id, {.volume = 0.2f, .pitch = 2.0f, .loop = true, .mute = true});
    EXPECT_EQ(loudest(play(0.01)), 0.0f);
    // Looping at twice the speed, it runs past the clip's end and keeps playing.
    play(0.6);
    EXPECT_TRUE(mixer->isVoicePlaying(id));
    mixer->stopVoice(id);
    play(0.01);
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
