#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/backend/sdl/SdlAudioDevice.hpp"

using namespace engine::sdl;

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
