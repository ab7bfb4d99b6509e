#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlAudioDevice.hpp"

using namespace engine::sdl;

// The callback's work, driven step by step on a manual device: bytes to frames of the device's
// format, the voice through to its end.
TEST(SdlAudioDevice, ItsCallbackFillsTheBufferFromTheMixer) {
    std::string error;
    auto device = SdlAudioDevice::open({.driver = "dummy", .manual = true}, error);
    ASSERT_TRUE(device) << error;
    ASSERT_GT(device->sampleRate(), 0);
    const auto channels = static_cast<std::size_t>(device->channels());
    const auto clipFrames = static_cast<std::size_t>(device->sampleRate() / 20);  // 50 ms
    auto pcm = PcmBuffer::fromFloat(std::vector<float>(clipFrames, 0.5f), 1, device->sampleRate());
    const VoiceId id = device->mixer().start({.pcm = pcm});
    ASSERT_NE(id, 0u);
    // One buffer a little longer than the clip, in the callback's bytes.
    std::vector<float> out((clipFrames + 100) * channels, -1.0f);
    device->render(reinterpret_cast<Uint8*>(out.data()), static_cast<int>(out.size() * sizeof(float)));
    EXPECT_EQ(out.front(), 0.5f);
    EXPECT_EQ(out[(clipFrames - 1) * channels + channels - 1], 0.5f) << "every channel of the last frame";
    EXPECT_EQ(out.back(), 0.0f) << "silence after the end, the whole buffer written";
    EXPECT_FALSE(device->mixer().isPlaying(id));
    device->mixer().collect();
    EXPECT_EQ(pcm.use_count(), 1);
}

// The one real-time check: SDL's own audio thread drives the callback.
TEST(SdlAudioDevice, ItsCallbackPlaysVoicesThroughToTheEnd) {
    std::string error;
    auto device = SdlAudioDevice::open({.driver = "dummy"}, error);
    ASSERT_TRUE(device) << error;
    EXPECT_GT(device->sampleRate(), 0);
    auto pcm = PcmBuffer::fromFloat(std::vector<float>(2400, 0.5f), 1, 48000);  // 50 ms
    const VoiceId id = device->mixer().start({.pcm = pcm});
    ASSERT_NE(id, 0u);
    // The dummy driver drains at about real speed; allow far more than the clip's length.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device->mixer().isPlaying(id) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(device->mixer().isPlaying(id));
    device->mixer().collect();
    EXPECT_EQ(pcm.use_count(), 1);
}

// Without a sound card ALSA used to print a dozen lines of its own; the caller's one-line report is
// all that should reach stderr. With a card the open succeeds and prints nothing either.
TEST(SdlAudioDevice, TheAlsaLibraryPrintsNothingOfItsOwnWhenOpeningFails) {
    testing::internal::CaptureStderr();
    std::string error;
    auto device = SdlAudioDevice::open({.driver = "alsa"}, error);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    if (!device) {
        EXPECT_FALSE(error.empty());
    }
}
