/*
 * Checks the feedback for a passed obstacle: a spoken praise word, its picture, a spin or a
 * pop-up, and a puff of smoke. World sets up the hub, the sounds and the feedback on a seeded
 * engine; the obstacle event drives it, and a callback collects the names of started sounds.
 * Passes repeats that event in a fresh world and records the outcomes, so two runs with the same
 * seed can be compared.
 */
#include "Scripts/UI/PassObstacleUI.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/SoundSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Sound/SoundManager.hpp"
#include "common/TempFolder.hpp"
#include "content/ContentLibrary.hpp"
#include "content/PraiseWordsData.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

// A world with the hub, a sound manager holding the praise words' sounds, and the praise feedback
// with the content's words, after its first frame. Started sounds are collected by clip name.
struct World {
    std::vector<std::string> spoken;  // outlives the engine
    // The sound manager is given pointers to this and to the settings, so both stand before the
    // engine and are destroyed after it.
    SoundSO catalogue;
    SettingSO settings;
    testing_support::TempFolder tmp;
    engine::Engine e;
    engine::HeadlessBackend backend{e};
    EventManager* hub = nullptr;
    PassObstacleUI* praise = nullptr;
    engine::Image* word = nullptr;
    engine::ParticleEffect* smoke = nullptr;

    // The seed goes into the engine's options, which is what makes the random choices repeatable.
    // Without words the praise list stays empty, though the sounds are still registered.
    explicit World(std::uint64_t seed, bool withWords = true)
        : tmp("seed" + std::to_string(seed)), e(engine::EngineOptions{tmp.path(), seed}) {
        ContentLibrary library;
        const auto words = library.Load<PraiseWordsData>("PraiseWords");
        EXPECT_TRUE(words && words->listOfWord.size() == 12);
        for (const PraiseWordsData::Word& w : words->listOfWord) {
            const std::string name(ToText(w.soundName));
            Sound s;
            s.clip = name;
            catalogue.listOfSound.push_back(s);
            // The clip carries the word's sound name, the same name the callback below reports
            // when it starts.
            e.audio().clips().add(
                engine::AudioClip::fromInt16(name, 1, 1000, std::vector<std::int16_t>(100)));
        }
        e.audio().soundStarted.add([this](const std::string& name, bool) { spoken.push_back(name); });
        hub = &e.createObject("EventManager").addComponent<EventManager>();
        engine::SceneObject& sounds = e.createObject("SoundManager");
        // Kept inactive until both assets are assigned, so the sound manager does not start up
        // without them.
        sounds.setActive(false);
        auto& manager = sounds.addComponent<SoundManager>();
        manager.soundSO = &catalogue;
        manager.settingSO = &settings;
        sounds.setActive(true);

        engine::SceneObject& root = e.createObject("PassObstacleUI");
        root.addComponent<engine::RectTransform>();
        praise = &root.addComponent<PassObstacleUI>();
        engine::SceneObject& image = root.createChild("wordImage");
        image.addComponent<engine::RectTransform>();
        word = &image.addComponent<engine::Image>();
        praise->wordImage = word;
        smoke = &root.createChild("smokeVFX").addComponent<engine::ParticleEffect>();
        praise->smokeVFX = smoke;
        // The sprite is loaded under the sound's name too, so a picture can be matched to the
        // spoken word by name.
        if (withWords)
            for (const PraiseWordsData::Word& w : words->listOfWord)
                praise->listOfWord.emplace_back(
                    w.soundName, e.ui().sprites().load(std::string(ToText(w.soundName)), w.wordImage));
        backend.runFrame();
        // Drops anything started during the first frame, so the tests count just the sounds of
        // their own events.
        spoken.clear();
    }
    void Run(double seconds) { backend.runFrames(engine::HeadlessBackend::framesIn(seconds)); }
    float Angle() const {
        // 240 degrees reads as -120 after folding, so callers that only ask whether the word has
        // turned take the absolute value.
        const float z = word->transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

// One pass: the word spoken, whether it spun, and whether its picture matched.
struct Pass {
    std::string word;
    bool spun = false;
    bool operator==(const Pass&) const = default;
};

std::vector<Pass> Passes(std::uint64_t seed, int count) {
    World w(seed);
    std::vector<Pass> out;
    for (int i = 0; i < count; ++i) {
        w.spoken.clear();
        w.hub->ObstacleEvent();
        EXPECT_EQ(w.spoken.size(), 1u) << "one spoken word a pass";
        // EXPECT does not end the function, and front() needs an element. Leaving early returns a
        // shorter list, which the caller's size check then reports.
        if (w.spoken.empty()) break;
        const engine::Sprite& picture = *w.word->sprite();
        EXPECT_EQ(picture.name, w.spoken.front()) << "the picture of the word spoken";
        EXPECT_EQ(w.word->object().getComponent<engine::RectTransform>()->size(), glm::vec2(picture.size));
        EXPECT_GT(picture.size.x, 400);
        EXPECT_TRUE(w.smoke->isPlaying());
        // Four frames into a spin the word has turned two thirds of a turn; a pop-up does not turn.
        w.backend.runFrames(4);
        out.push_back({w.spoken.front(), std::abs(w.Angle()) > 10.0f});
        // Lets the effect finish, so the next pass starts from rest and its angle is not left over
        // from this one.
        w.Run(1.2);
    }
    return out;
}

}  // namespace

TEST(PassObstacleUI, EveryPassSpeaksOneWordShowsItsPictureAndPuffsSmokeTheSameForTheSameSeed) {
    const std::vector<Pass> first = Passes(7, 24);
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(Passes(7, 24), first) << "a seed replays the same words and effects";
    std::vector<std::string> words;
    int spins = 0;
    for (const Pass& p : first) {
        if (std::find(words.begin(), words.end(), p.word) == words.end()) words.push_back(p.word);
        spins += p.spun;
    }
    EXPECT_GE(words.size(), 6u) << "words are drawn at random";
    EXPECT_GT(spins, 0);
    EXPECT_LT(spins, 24) << "both effects occur";
}

TEST(PassObstacleUI, TheWordEndsTransparentAtFullSizeAndLevelEntryHidesIt) {
    World w(3);
    EXPECT_EQ(w.word->transform().localScale(), glm::vec3(0.0f)) << "hidden from the start";
    w.hub->ObstacleEvent();
    w.Run(1.2);
    EXPECT_EQ(w.word->transform().localScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(w.word->alpha(), 0.0f);
    EXPECT_NEAR(w.Angle(), 0.0f, 0.01f);
    // The word is already transparent by now, so the scale going from 1 to 0 is what shows that
    // level entry reset it.
    w.hub->EnterLevelEvent();
    EXPECT_EQ(w.word->transform().localScale(), glm::vec3(0.0f));
}

TEST(PassObstacleUI, WithoutWordsAPassStillPuffsSmokeAndTheMissingWordsAreLogged) {
    // Capturing starts before the world is built, so the message is caught whether it is logged
    // during setup or on the pass.
    engine::LogCapture log;
    World w(1, false);
    w.hub->ObstacleEvent();
    EXPECT_TRUE(w.smoke->isPlaying());
    EXPECT_TRUE(w.spoken.empty());
    EXPECT_TRUE(log.contains("PassObstacleUI has no praise words to show"));
}
