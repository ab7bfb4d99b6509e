/*
 * Drives audio sources on a real engine whose mixer is swapped for a recording one. A test acts on
 * a source, moves time on in whole frames with run(), then compares the source's own answers with
 * the starts and voices the mixer noted and with the names and mute flags gathered in `started`
 * from the engine's signal. Nothing moves in the clip unless frames run, so values read straight
 * after a play can be compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/RecordingMixer.hpp"
#include "engine/core/Log.hpp"

using engine::AudioClip;
using engine::AudioSource;
using engine::Engine;
using engine::RecordingMixer;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An engine with the recording mixer, a one-second clip and a source on an object named after it.
class AudioSources : public ::testing::Test {
  protected:
    Engine e;
    // Members initialise in declaration order, so the engine must stay above this line: install()
    // already uses it.
    RecordingMixer& mixer = install();
    // 1000 samples at 1000 per second make exactly one second, which the expected times below
    // build on.
    std::shared_ptr<const AudioClip> second =
        AudioClip::fromInt16("coin_collect_04", 1, 1000, std::vector<std::int16_t>(1000));
    AudioSource& source = e.createObject("coin_collect_04").addComponent<AudioSource>();
    std::vector<std::pair<std::string, bool>> started;

    void SetUp() override {
        source.setClip(second);
        e.audio().soundStarted.add(
            [this](const std::string& name, bool muted) { started.emplace_back(name, muted); });
    }
    // Takes the reference before the pointer is moved into the engine, because `m` is null
    // afterwards. Calling it again mid-test puts a new mixer in place, while the fixture's `mixer`
    // still refers to the first.
    RecordingMixer& install() {
        auto m = std::make_unique<RecordingMixer>();
        RecordingMixer& ref = *m;
        e.audio().setMixer(std::move(m));
        return ref;
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame. 0.1 s is 6 frames, and a
    // quotient of 5.999 would otherwise be cut to 5.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            e.frame(kFrame);
    }
};

}  // namespace

TEST_F(AudioSources, PlayStartsAVoiceWithTheSourceSettingsAndPlayAgainRestarts) {
    source.setVolume(0.8f);
    source.setPitch(1.25f);
    source.play();
    ASSERT_EQ(mixer.starts().size(), 1u);
    const RecordingMixer::Start& s = mixer.starts()[0];
    EXPECT_EQ(s.clip, "coin_collect_04");
    EXPECT_FLOAT_EQ(s.volume, 0.8f);
    EXPECT_FLOAT_EQ(s.pitch, 1.25f);
    EXPECT_FALSE(s.loop);
    EXPECT_FALSE(s.mute);
    EXPECT_TRUE(source.isPlaying());

    run(0.1);  // a second coin 0.1 s later
    // The position counts clip time, not wall time: 0.1 s at pitch 1.25 is 0.125 s into the clip.
    EXPECT_NEAR(source.time(), 0.125, 1e-6);
    source.play();
    EXPECT_EQ(mixer.starts().size(), 2u);
    // The start is stamped with the mixer's clock, unscaled by pitch: 6 frames, or 0.1 s.
    EXPECT_NEAR(mixer.starts()[1].time, 0.1, 1e-9);
    EXPECT_EQ(mixer.playingCount(), 1u) << "the same sound never overlaps itself";
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_EQ(started, (std::vector<std::pair<std::string, bool>>{{"coin_collect_04", false},
                                                                  {"coin_collect_04", false}}));

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(AudioSources, PitchScalesThePlayingTime) {
    struct Case {
        float pitch;
        double stillPlaying;
        double ended;
    };
    // The one-second clip lasts 1 / pitch seconds: 1, 0.5 and 2. Each case looks 0.05 s, or 3
    // frames, before and after that end.
    for (const Case& c : {Case{1.0f, 0.95, 1.05}, Case{2.0f, 0.45, 0.55}, Case{0.5f, 1.95, 2.05}}) {
        SCOPED_TRACE(c.pitch);
        source.setPitch(c.pitch);
        source.play();
        const double t0 = mixer.time();
        run(c.stillPlaying);
        EXPECT_TRUE(source.isPlaying()) << "at " << mixer.time() - t0;
        // run() takes a duration, not a point in time, so only the remaining 0.1 s is played here.
        run(c.ended - c.stillPlaying);
        EXPECT_FALSE(source.isPlaying()) << "at " << mixer.time() - t0;
    }
}

TEST_F(AudioSources, LoopingVoiceWrapsUntilStopped) {
    source.setLoop(true);
    source.play();
    // Two full passes and half of a third, hence the position of 0.5.
    run(2.5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, 1e-6);
    source.setLoop(false);  // the current pass is its last
    // Half a second of the pass is left, so 0.6 s goes safely past its end.
    run(0.6);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSources, MutedSourcesStillStartAndSayTheyAreMuted) {
    source.setMute(true);
    source.play();
    EXPECT_TRUE(mixer.starts().back().mute);
    EXPECT_TRUE(source.isPlaying()) << "plays on silently";
    source.setMute(false);
    // Guards the dereference on the next line, which needs the voice to be known to the mixer
    // still.
    ASSERT_TRUE(mixer.settingsOf(mixer.starts().back().voice));
    EXPECT_FALSE(mixer.settingsOf(mixer.starts().back().voice)->mute) << "unmuting reaches the playing voice";
    // The signal carries the mute flag as it was at each play. Unmuting in between adds no entry,
    // so both entries say true.
    source.setMute(true);
    source.play();
    EXPECT_EQ(started, (std::vector<std::pair<std::string, bool>>{{"coin_collect_04", true},
                                                                  {"coin_collect_04", true}}));
}

// A run plays sounds for as long as it lasts: the mixer counts every start but keeps only the
// latest, so what it holds stays the same however long the play.
TEST_F(AudioSources, TheRecordingMixerHoldsTheSameBytesAfterAnyNumberOfSounds) {
    // A name longer than a short string's room, as several of the game's clips have.
    source.setClip(AudioClip::fromInt16("chimes_magic_bell_ding_4", 1, 1000, std::vector<std::int16_t>(10)));
    constexpr int kSounds = 20000;
    // Baseline for the growth check: 19000 more starts follow it, and any memory kept per start
    // would push the final figure above it.
    std::size_t heldAfterFirstThousand = 0;
    for (int i = 1; i <= kSounds; ++i) {
        // The last sound, number 20000, is even and therefore muted, which the check on the latest
        // start relies on.
        source.setMute(i % 2 == 0);  // muted sources start voices too
        source.play();
        if (i == 1000) heldAfterFirstThousand = mixer.heldBytes();
    }
    EXPECT_EQ(mixer.startCount(), static_cast<std::uint64_t>(kSounds));
    ASSERT_FALSE(mixer.starts().empty());
    EXPECT_LE(mixer.starts().size(), RecordingMixer::kKeptStarts);
    // The mixer may drop old starts in batches, as long as at least half of its limit remains.
    EXPECT_GE(mixer.starts().size(), RecordingMixer::kKeptStarts / 2);
    EXPECT_TRUE(mixer.starts().back().mute) << "the latest start is kept";
    // Voice ids rise by one with each start, so a gap or a wrong order breaks the sum. With 100
    // kept starts beginning at voice 501, the last must be 600.
    EXPECT_EQ(mixer.starts().back().voice, mixer.starts().front().voice + mixer.starts().size() - 1)
        << "the kept starts are the latest ones, in order";
    EXPECT_LE(mixer.heldBytes(), heldAfterFirstThousand);
    // The 32 extra bytes leave room for a name stored outside its string object: this one needs 24
    // characters and a terminator.
    EXPECT_LE(mixer.heldBytes(), RecordingMixer::kKeptStarts * (sizeof(RecordingMixer::Start) + 32));
}

TEST_F(AudioSources, SwitchingOffStopsAndPlayOnEnableStarts) {
    engine::LogCapture log;
    source.setLoop(true);
    source.play();
    source.object().setActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(log.contains("cannot play while it is switched off"));
    EXPECT_EQ(mixer.starts().size(), 1u);
    EXPECT_EQ(started.size(), 1u) << "a refused play is no sound started";

    // Set while the object is still inactive, so that the activation on the next line is what
    // starts the sound.
    source.setPlayOnEnable(true);
    source.object().setActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(started.size(), 2u);

    // The source still loops, so its voice cannot have run out by itself: a count of zero shows
    // that destroying the object stopped it.
    e.destroy(source.object());
    e.frame(kFrame);
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(AudioSources, PlayWithoutAClipOrAfterTheMixerWasReplaced) {
    engine::LogCapture log;
    AudioSource& empty = e.createObject("empty").addComponent<AudioSource>();
    empty.play();
    EXPECT_TRUE(log.contains("has no clip"));
    EXPECT_TRUE(started.empty());

    source.setLoop(true);
    source.play();
    // From here on the checks read `next`, since new voices go to the mixer installed last.
    RecordingMixer& next = install();
    AudioSource& other = e.createObject("other").addComponent<AudioSource>();
    other.setClip(second);
    other.setLoop(true);
    other.play();  // the new mixer may hand out the same voice id again
    EXPECT_FALSE(source.isPlaying()) << "its voice went with the old mixer";
    // Both calls come from a source whose voice is gone. If its old id were passed on, the other
    // source's voice would drop to 0.5 or stop.
    source.setVolume(0.5f);
    source.stop();
    EXPECT_TRUE(other.isPlaying()) << "the old voice id must not reach the new mixer";
    EXPECT_FLOAT_EQ(next.settingsOf(next.starts()[0].voice)->volume, 1.0f);
    source.play();
    EXPECT_EQ(next.starts().size(), 2u);
    EXPECT_TRUE(source.isPlaying());

    // A missing clip loaded by name still plays (silence) and is reported as started.
    source.loadClip("does_not_exist_anywhere");
    // Looping was switched on above and would keep even a silent clip playing; without it, one
    // frame is enough to end it.
    source.setLoop(false);
    source.play();
    EXPECT_EQ(started.back().first, "does_not_exist_anywhere");
    run(kFrame);
    EXPECT_FALSE(source.isPlaying());
}
