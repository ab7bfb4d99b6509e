/*
 * Checks how clips are found by name, from WAV files in the audio folder under a content folder or
 * from clips added in code. A lookup returns a clip even when loading fails: an empty one that
 * keeps the requested name. Both outcomes are cached, which is why the tests ask twice or delete
 * the file between lookups.
 */
#include <gtest/gtest.h>

#include "common/WavBytes.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/core/Log.hpp"

using engine::ClipLibrary;

TEST(ClipLibrary, LoadsClipsByNameOnceFromTheContentFolder) {
    engine::LogCapture log;
    testing_support::TempDir content("clips");
    testing_support::writeBytes(content.path() / "audio" / "hit_01.wav", testing_support::silenceWav(0.25));
    ClipLibrary clips(content.path());
    const auto hit = clips.get("hit_01");
    EXPECT_EQ(hit->name(), "hit_01");
    EXPECT_DOUBLE_EQ(hit->lengthSeconds(), 0.25);
    EXPECT_FALSE(clips.failed("hit_01"));

    std::filesystem::remove(content.path() / "audio" / "hit_01.wav");
    EXPECT_EQ(clips.get("hit_01"), hit) << "served from the cache";
    // Setting the same path again is enough to empty the cache. The file is gone by now, so the
    // fresh lookup yields an empty clip.
    clips.setContentDir(content.path());
    EXPECT_TRUE(clips.get("hit_01")->empty()) << "a new folder forgets what was loaded";
}

TEST(ClipLibrary, MissingDamagedOrUnsafeNamesPlaySilenceAndAreLoggedOnce) {
    engine::LogCapture log;
    testing_support::TempDir content("clips");
    testing_support::writeBytes(content.path() / "audio" / "broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    // This valid file sits where "../secret" would lead from the audio folder, so the empty clip
    // expected below must come from the name being refused, not from a missing file.
    testing_support::writeBytes(content.path() / "secret.wav", testing_support::silenceWav(1.0));
    ClipLibrary clips(content.path());

    struct Case {
        const char* name;
        const char* logged;
    };
    for (const Case& c :
         {Case{"bgm_01", "file not found"}, Case{"broken", "broken.wav: too short"},
          Case{"../secret", "not a plain file name"}, Case{".hidden", "not a plain file name"}}) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of one error below covers exactly the two lookups
        // that follow.
        log.clear();
        const auto first = clips.get(c.name);
        const auto second = clips.get(c.name);
        EXPECT_EQ(first, second);
        EXPECT_TRUE(first->empty());
        EXPECT_EQ(first->name(), c.name);
        EXPECT_TRUE(clips.failed(c.name));
        ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
        EXPECT_NE(log.lines()[0].text.find(c.logged), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.name), std::string::npos);
    }
}

TEST(ClipLibrary, ClipsMadeInCodeAreFoundByName) {
    // With a folder that does not exist, a clip can only come from add().
    ClipLibrary clips(std::filesystem::path("/nonexistent"));
    clips.add(engine::AudioClip::fromFloat("tone", 1, 100, std::vector<float>(100, 0.5f)));
    EXPECT_DOUBLE_EQ(clips.get("tone")->lengthSeconds(), 1.0);
    EXPECT_FALSE(clips.failed("tone"));
    EXPECT_TRUE(ClipLibrary::isValidName("ui_menu_button_click_05"));
    EXPECT_FALSE(ClipLibrary::isValidName("a/b"));
    EXPECT_FALSE(ClipLibrary::isValidName("a\\b"));
    EXPECT_FALSE(ClipLibrary::isValidName(""));
}
