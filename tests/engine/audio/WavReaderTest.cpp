/*
 * Checks the WAV parser against byte images built in memory, then against files on disk, and
 * finally the shape rules of the clips it produces. A result converts to true when it holds a
 * clip, and otherwise carries an error text that starts with the source's name. The refusal cases
 * mostly change one property of a valid file, so the expected message can be tied to a single
 * cause.
 */
#include <gtest/gtest.h>

#include "common/WavBytes.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/WavReader.hpp"
#include "engine/core/Log.hpp"

using engine::AudioClip;
using engine::WavReader;
using testing_support::WavLayout;

namespace {

WavReader::Result read(const std::vector<std::uint8_t>& bytes) {
    return WavReader::readBytes(bytes, "clip", "test.wav");
}

}  // namespace

TEST(WavReader, ReadsEverySupportedLayout) {
    struct Case {
        const char* name;
        WavLayout layout;
        AudioClip::SampleFormat format;
        std::vector<float> firstFrame;  // -1..1 per channel
    };
    // Integer samples are scaled by their half range: 16384 / 32768 gives 0.5, and the 8-bit form
    // is unsigned around 0x80, so 0x00 gives -1. RIFF pads odd-sized chunks to an even length, so
    // a reader that skips only the declared size would miss the chunk after one.
    const Case cases[] = {
        {"8-bit mono",
         {.rate = 11025, .bits = 8, .data = {0x00, 0x80, 0xFF, 0xC0}},
         AudioClip::SampleFormat::Int16,
         {-1.0f}},
        {"16-bit stereo",
         {.channels = 2, .data = testing_support::pcm16({16384, -32768, 0, 32767})},
         AudioClip::SampleFormat::Int16,
         {0.5f, -1.0f}},
        {"float mono",
         {.tag = 3, .rate = 48000, .bits = 32, .data = testing_support::float32({0.25f, -0.75f})},
         AudioClip::SampleFormat::Float32,
         {0.25f}},
        {"extensible float stereo",
         {.tag = 3,
          .channels = 2,
          .bits = 32,
          .data = testing_support::float32({0.1f, 0.2f, 0.3f, 0.4f}),
          .extensible = true},
         AudioClip::SampleFormat::Float32,
         {0.1f, 0.2f}},
        {"16-bit after an odd chunk",
         {.data = testing_support::pcm16({-16384, 8}), .listChunkFirst = true},
         AudioClip::SampleFormat::Int16,
         {-0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WavReader::Result r = read(testing_support::makeWav(c.layout));
        ASSERT_TRUE(r) << r.error;
        const AudioClip& clip = *r.clip;
        EXPECT_EQ(clip.name(), "clip");
        EXPECT_EQ(clip.channels(), c.layout.channels);
        EXPECT_EQ(clip.sampleRate(), static_cast<int>(c.layout.rate));
        EXPECT_EQ(clip.format(), c.format);
        // Bytes per frame are channels * bits / 8. The 16-bit stereo case has 8 data bytes and 4
        // bytes per frame, so 2 frames.
        const std::size_t frames = c.layout.data.size() / (c.layout.channels * c.layout.bits / 8u);
        EXPECT_EQ(clip.frameCount(), frames);
        EXPECT_DOUBLE_EQ(clip.lengthSeconds(), static_cast<double>(frames) / c.layout.rate);
        for (int ch = 0; ch < clip.channels(); ++ch)
            EXPECT_NEAR(clip.sample(0, ch), c.firstFrame[static_cast<std::size_t>(ch)], 1e-4f);
    }
}

TEST(WavReader, RefusesDamagedAndUnsupportedFilesSayingWhy) {
    const auto good = [] { return WavLayout{.data = testing_support::pcm16({1, 2, 3, 4})}; };
    // Takes the bytes by value, so `wav` stays intact for the other cases. The tag must have four
    // characters, and four bytes must exist from `at` onwards.
    auto patched = [](std::vector<std::uint8_t> b, std::size_t at, const char* tag) {
        std::memcpy(b.data() + at, tag, 4);
        return b;
    };
    const std::vector<std::uint8_t> wav = testing_support::makeWav(good());
    std::vector<std::uint8_t> overlong = wav;
    // The four samples take 8 bytes, so only the low byte of the little-endian size is set.
    // Raising it to 0xFF declares 255 bytes while 8 follow.
    overlong[40] = 0xFF;  // data size low byte
    std::vector<std::uint8_t> noData = patched(wav, 36, "junk");
    std::vector<std::uint8_t> shortFmt = wav;
    // Byte 16 is the low byte of the fmt chunk's declared size, and 12 is below the 16 bytes that
    // the basic PCM fields need.
    shortFmt[16] = 12;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Data sizes are chosen so that another check does not fire first: 6 bytes are two whole
    // 24-bit mono frames, and 12 bytes are one six-channel frame. In the last case 6 bytes are
    // deliberately one and a half 4-byte frames.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"not RIFF", patched(wav, 0, "RIFX"), "not a RIFF file"},
        {"not WAVE", patched(wav, 8, "AVI "), "not WAVE"},
        {"no fmt", patched(wav, 12, "junk"), "no fmt chunk"},
        {"no data", noData, "no data chunk"},
        {"short fmt", shortFmt, "fmt chunk too short"},
        {"data past the end", overlong, "'data' declares 255 bytes but only 8 remain"},
        {"24-bit", testing_support::makeWav({.bits = 24, .data = std::vector<std::uint8_t>(6)}),
         "bit depth 24"},
        {"64-bit float",
         testing_support::makeWav({.tag = 3, .bits = 64, .data = std::vector<std::uint8_t>(8)}),
         "float bit depth 64"},
        {"six channels", testing_support::makeWav({.channels = 6, .data = std::vector<std::uint8_t>(12)}),
         "channel count 6"},
        {"ADPCM", testing_support::makeWav({.tag = 2, .data = std::vector<std::uint8_t>(4)}),
         "format tag 0x2"},
        {"zero rate", testing_support::makeWav({.rate = 0, .data = std::vector<std::uint8_t>(4)}),
         "sample rate 0"},
        {"wrong block align",
         testing_support::makeWav({.data = std::vector<std::uint8_t>(4), .blockAlign = 3}), "block align 3"},
        {"half a frame", testing_support::makeWav({.channels = 2, .data = std::vector<std::uint8_t>(6)}),
         "whole number of 4-byte frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WavReader::Result r = read(c.bytes);
        EXPECT_FALSE(r);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(r.error.rfind("test.wav: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(WavReader, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    // The extra chunk before the data makes some cuts fall inside a chunk that the reader has to
    // skip.
    const std::vector<std::uint8_t> wav = testing_support::makeWav(
        {.channels = 2, .data = testing_support::pcm16({1, 2, 3, 4, 5, 6}), .listChunkFirst = true});
    // The whole file must be readable, or the refusals below would prove nothing about the cuts.
    ASSERT_TRUE(read(wav));
    for (std::size_t n = 0; n < wav.size(); ++n) {
        // An exact-sized copy, so a sanitizer sees any read beyond it.
        const std::vector<std::uint8_t> cut(wav.begin(), wav.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(read(cut)) << "cut at " << n;
    }
}

TEST(WavReader, ReadsFilesNamingTheClipAfterTheFile) {
    testing_support::TempDir dir("wav");
    const auto path = dir.path() / "pop_1.wav";
    testing_support::writeBytes(path, testing_support::silenceWav(0.5));
    const WavReader::Result r = WavReader::readFile(path);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->name(), "pop_1");
    EXPECT_DOUBLE_EQ(r.clip->lengthSeconds(), 0.5);

    const WavReader::Result missing = WavReader::readFile(dir.path() / "nope.wav");
    EXPECT_FALSE(missing);
    // The name is searched for anywhere in the message, so a folder in front of it is accepted.
    EXPECT_NE(missing.error.find("nope.wav: file not found"), std::string::npos) << missing.error;
}

// The three refused shapes are too many channels, 3 samples that do not divide into stereo frames,
// and a sample rate of zero, which would leave the length undefined. Each returns null and logs
// one error.
TEST(AudioClip, RefusesShapesItCannotPlay) {
    engine::LogCapture log;
    EXPECT_EQ(AudioClip::fromFloat("surround", 6, 44100, std::vector<float>(6)), nullptr);
    EXPECT_EQ(AudioClip::fromInt16("ragged", 2, 44100, std::vector<std::int16_t>(3)), nullptr);
    EXPECT_EQ(AudioClip::fromInt16("still", 1, 0, {}), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.contains("'surround'"));
    const auto stereo = AudioClip::fromInt16("ok", 2, 100, std::vector<std::int16_t>(50));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->frameCount(), 25u);
    EXPECT_DOUBLE_EQ(stereo->lengthSeconds(), 0.25);
    // The 25 frames are numbered 0 to 24, so index 25 is the first one past the end.
    EXPECT_EQ(stereo->sample(25, 0), 0.0f) << "out of range reads as silence";
}
