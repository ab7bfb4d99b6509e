/*
 * Runs the sound manager in a small engine world with a recording mixer and checks which clips
 * start, in what order and whether they are muted. A test builds a World, adjusts its catalogue or
 * switches, calls Make, then runs one frame, because the music starts and the buttons are hooked
 * up only then. Each start is appended to one growing list, so a test notes its length, acts, and
 * looks at what was added. Only one world may live at a time, since the hub and the manager are
 * found through static instances.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/SoundSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Sound/SoundManager.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "app/TraceWriter.hpp"
#include "common/EnumText.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/RecordingMixer.hpp"
#include "engine/ui/Button.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

Sound Entry(std::string clip, float volume = 1.0f, float pitch = 1.0f, bool loop = false) {
    Sound s;
    s.clip = std::move(clip);
    s.volume = volume;
    s.pitch = pitch;
    s.isLoop = loop;
    return s;
}

// Every sound of the game, the music looping.
SoundSO FullCatalogue() {
    SoundSO so;
    // ToText also names the clips World puts in the library, so each of these entries finds its
    // clip by the same text.
    for (SoundName n : AllValues<SoundName>())
        so.listOfSound.push_back(Entry(std::string(ToText(n)), 1.0f, 1.0f, n == SoundName::bgm_01));
    return so;
}

ButtonSetting Switch(SettingButtonName name, bool on) {
    ButtonSetting b;
    b.buttonName = name;
    b.isOn = on;
    return b;
}

// A world with the recording mixer, one-second clips for every sound name in the clip library, the
// event hub and a sound manager that has not had its first frame yet. Sound starts are logged as
// (clip, muted).
struct World {
    using Starts = std::vector<std::pair<std::string, bool>>;
    Starts started;  // outlives the engine
    // Declared before the engine as well: the manager is given the addresses of both assets, and
    // members are destroyed in reverse order, so they still exist while the engine takes its
    // objects down.
    SoundSO catalogue;
    SettingSO settings;
    engine::Engine e;
    // These three are borrowed. The engine owns what they point to, and sounds stays null until
    // Make runs.
    engine::RecordingMixer* mixer = nullptr;
    EventManager* hub = nullptr;
    SoundManager* sounds = nullptr;

    static engine::EngineOptions Options(std::uint64_t seed) {
        engine::EngineOptions o;
        o.seed = seed;
        return o;
    }
    static engine::EngineOptions Options(std::uint64_t seed, std::filesystem::path dataDir) {
        engine::EngineOptions o = Options(seed);
        o.dataDir = std::move(dataDir);
        return o;
    }
    explicit World(SoundSO so = FullCatalogue(), std::uint64_t seed = 1, std::filesystem::path dataDir = {})
        : catalogue(std::move(so)), e(Options(seed, std::move(dataDir))) {
        settings.listButtonSetting = {Switch(SettingButtonName::Music_Button, true),
                                      Switch(SettingButtonName::Vibrate_Button, true),
                                      Switch(SettingButtonName::Sound_Button, true)};
        auto m = std::make_unique<engine::RecordingMixer>();
        // The raw pointer has to be taken before the move, which leaves m null.
        mixer = m.get();
        e.audio().setMixer(std::move(m));
        // One channel of 1000 zero samples at 1000 per second makes one second of silence. The
        // clips must be in the library before Make, which builds the sources from them.
        for (SoundName n : AllValues<SoundName>())
            e.audio().clips().add(engine::AudioClip::fromInt16(std::string(ToText(n)), 1, 1000,
                                                               std::vector<std::int16_t>(1000)));
        e.audio().soundStarted.add(
            [this](const std::string& name, bool muted) { started.emplace_back(name, muted); });
        hub = &e.createObject("hub").addComponent<EventManager>();
        EXPECT_EQ(EventManager::instance.get(), hub) << "one world at a time";
    }
    // Made and given its assets as the scene does, before its creation.
    SoundManager& Make() {
        // The object is held inactive while the component is added, so its set-up waits for
        // setActive(true), when both assets are in place. The sources therefore exist when Make
        // returns, though no frame has run.
        engine::SceneObject& o = e.createObject("SoundManager");
        o.setActive(false);
        sounds = &o.addComponent<SoundManager>();
        sounds->soundSO = &catalogue;
        sounds->settingSO = &settings;
        o.setActive(true);
        return *sounds;
    }
    void Run(double seconds) {
        // The added half rounds to the nearest whole frame instead of cutting off: 0.1 s gives 6
        // frames and kFrame gives 1. Anything under half a frame runs none.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            e.frame(kFrame);
    }
    // Changes the stored switch only and tells the manager nothing, so it is of use before the
    // first frame. Later changes go through the manager's mute methods.
    void Set(SettingButtonName name, bool on) {
        for (ButtonSetting& b : settings.listButtonSetting)
            if (b.buttonName == name) b.isOn = on;
    }
    // Returns the first source of that name when several share it. An unknown name throws, which
    // fails the test without dereferencing a null pointer.
    engine::AudioSource& Source(std::string_view name) const {
        for (const auto& s : sounds->_allObjectSound)
            if (s->name() == name) return *s;
        throw std::runtime_error("no source " + std::string(name));
    }
    // What the mixer plays the music with now.
    engine::VoiceSettings MusicVoice() const {
        // The list of starts also keeps voices that have ended. For those settingsOf gives no
        // value and the search goes on to the next start of the music.
        for (const auto& s : mixer->starts())
            if (s.clip == "bgm_01")
                if (auto v = mixer->settingsOf(s.voice)) return *v;
        // ADD_FAILURE marks the test as failed but carries on, as FAIL cannot be used in a
        // function that returns a value. Hence the default settings below.
        ADD_FAILURE() << "the music is not playing";
        return {};
    }
    // Takes an index, not an iterator, because the list may reallocate as it grows. The index must
    // not exceed its present size.
    Starts Since(std::size_t from) const {
        return Starts(started.begin() + static_cast<std::ptrdiff_t>(from), started.end());
    }
};

TEST(SoundManager, BuildsOneNamedSourcePerEntryWithTheClipFromTheLibrary) {
    SoundSO so;
    so.listOfSound = {Entry("bgm_01", 0.6f, 1.0f, true), Entry("hit_02", 0.3f, 1.5f), Entry("not_a_sound")};
    World w(so);
    SoundManager& sm = w.Make();
    ASSERT_EQ(sm._allObjectSound.size(), 3u);
    ASSERT_EQ(sm.object().childCount(), 3u);
    const char* names[] = {"bgm_01", "hit_02", "not_a_sound"};
    // Catalogue entry, source and child object share one index. The expected clip is whatever the
    // library returns for the name, so an entry without a clip must still get its source.
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::AudioSource& s = *sm._allObjectSound[i];
        EXPECT_EQ(&s.object(), &sm.object().child(i));
        EXPECT_EQ(s.name(), names[i]);
        EXPECT_EQ(s.clip(), w.e.audio().clips().get(names[i]));
        EXPECT_EQ(s.volume(), so.listOfSound[i].volume);
        EXPECT_EQ(s.pitch(), so.listOfSound[i].pitch);
        EXPECT_EQ(s.loop(), so.listOfSound[i].isLoop);
        EXPECT_FALSE(s.mute());
    }
    EXPECT_TRUE(w.started.empty()) << "nothing plays before the first frame";

    w.Run(kFrame);
    EXPECT_EQ(w.started, (World::Starts{{"bgm_01", false}}));
    ASSERT_EQ(w.mixer->starts().size(), 1u);
    EXPECT_TRUE(w.mixer->starts()[0].loop);

    // A name without a source plays nothing.
    sm.PlaySound(SoundName::victory_03);
    EXPECT_EQ(w.started.size(), 1u);
}

TEST(SoundManager, SavedSwitchesApplyBeforeTheFirstNoteOfTheMusic) {
    struct Case {
        bool music, sound;
    };
    // All four combinations are run to show that neither switch leaks into the other. With music
    // off and sound on, the first record must be muted and the second not.
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        World w;
        w.Set(SettingButtonName::Music_Button, c.music);
        w.Set(SettingButtonName::Sound_Button, c.sound);
        std::vector<engine::Trace::Members> records;
        glasswalk::TraceWriter trace(w.e, nullptr);
        // The observer is in place before Make, so the very first note is caught. The obstacle
        // event then adds the second record, a pass chime.
        trace.setObserver([&](std::string_view kind, const engine::Trace::Members& m) {
            if (kind == "sound") records.push_back(m);
        });
        w.Make();
        w.Run(kFrame);
        w.hub->ObstacleEvent();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0]["name"], "bgm_01");
        EXPECT_EQ(records[0]["muted"], !c.music) << "music " << c.music << ", sound " << c.sound;
        EXPECT_EQ(records[1]["muted"], !c.sound) << "music " << c.music << ", sound " << c.sound;
    }
}

TEST(SoundManager, MusicTurnedOffLastTimeIsSilentFromItsFirstNote) {
    testing_support::TempFolder data;
    data.put(std::string(SaveLoad::_settingJsonFile),
             R"({"allButton":[{"buttonName":0,"isOn":false},{"buttonName":1,"isOn":true},)"
             R"({"buttonName":2,"isOn":true}]})");
    World w(FullCatalogue(), 1, data.path());
    // The save manager comes first, as the boot scene comes before the game scene.
    auto& save = w.e.createObject("save").addComponent<SaveLoad>();
    save.canSaveLoadData = true;
    save.settingSO = &w.settings;
    w.Make();
    w.Run(kFrame);
    ASSERT_FALSE(w.started.empty());
    // World turns all three switches on, so the mute can only come from the file's entry for
    // button 0.
    EXPECT_EQ(w.started[0], (std::pair<std::string, bool>{"bgm_01", true}));
}

TEST(SoundManager, GameEventsPlayTheirSounds) {
    World w;
    SoundManager& sm = w.Make();
    w.Run(kFrame);
    engine::Transform& coin = w.e.createObject("coin").transform();
    struct Case {
        const char* what;
        std::function<void()> raise;
        const char* sound;
    };
    // Tags are compared with their case: "obs_wood" does not count as wood, whose sound is drawn
    // from four, and falls back to hit_01 like an untagged object.
    const Case cases[] = {
        {"win", [&] { w.hub->WinEvent(); }, "victory_03"},
        {"lose", [&] { w.hub->LoseEvent(); }, "defeat_04"},
        {"money", [&] { w.hub->CollectMoneyEvent(coin); }, "coin_collect_04"},
        {"glass hit", [&] { w.hub->HitObstacleEvent("Obs_Glass"); }, "glass_break_02"},
        {"untagged hit", [&] { w.hub->HitObstacleEvent("Untagged"); }, "hit_01"},
        {"hit with the tag in other case", [&] { w.hub->HitObstacleEvent("obs_wood"); }, "hit_01"},
        {"prize case", [&] { sm.OpenCasePrizeSound(); }, "bonus_01"},
        {"money, directly", [&] { sm.PlayCollectMoneySound(); }, "coin_collect_04"},
    };
    for (const Case& c : cases) {
        const std::size_t from = w.started.size();
        c.raise();
        EXPECT_EQ(w.Since(from), (World::Starts{{c.sound, false}})) << c.what;
    }
}

TEST(SoundManager, MoneyPickedUpTwiceRestartsTheCoinSound) {
    World w;
    w.Make();
    w.Run(kFrame);
    engine::Transform& coin = w.e.createObject("coin").transform();
    w.hub->CollectMoneyEvent(coin);
    w.Run(0.1);
    EXPECT_NEAR(w.Source("coin_collect_04").time(), 0.1, 1e-6);
    w.hub->CollectMoneyEvent(coin);
    // Index 0 of the list is the music, so counting from 1 leaves the two coin starts.
    EXPECT_EQ(w.Since(1), (World::Starts{{"coin_collect_04", false}, {"coin_collect_04", false}}));
    EXPECT_EQ(w.Source("coin_collect_04").time(), 0.0);
    EXPECT_EQ(w.mixer->playingCount(), 2u) << "the music and one coin: the sound never overlaps itself";
}

TEST(SoundManager, TheSoundSwitchSilencesChimesAndWordsAndTheMusicSwitchOnlyTheMusic) {
    World w;
    SoundManager& sm = w.Make();
    w.Run(kFrame);

    sm.MuteAllSound();
    std::size_t from = w.started.size();
    w.hub->ObstacleEvent();
    sm.PlaySound(SoundName::Gorgeous);  // the praise word of the pass
    // The chime is drawn at random, so only its muted flag is checked and its name is just printed
    // on failure.
    World::Starts pass = w.Since(from);
    ASSERT_EQ(pass.size(), 2u);
    EXPECT_TRUE(pass[0].second) << pass[0].first;
    EXPECT_EQ(pass[1], (std::pair<std::string, bool>{"Gorgeous", true}));
    EXPECT_TRUE(w.Source("bgm_01").isPlaying());
    // The music began before the switch was used, so its recorded start says nothing about it. The
    // live voice has to be asked.
    EXPECT_FALSE(w.MusicVoice().mute);

    // The sound switch is undone first, so what follows depends on the music switch alone.
    sm.UnMuteAllSound();
    sm.MuteBackgroundMusic();
    EXPECT_TRUE(w.MusicVoice().mute) << "the playing music goes silent at once";
    from = w.started.size();
    w.hub->ObstacleEvent();
    ASSERT_EQ(w.Since(from).size(), 1u);
    EXPECT_FALSE(w.Since(from)[0].second);

    sm.UnMuteBackgroundMusic();
    EXPECT_FALSE(w.MusicVoice().mute);
}

// Shares of the sounds that `n` calls start.
std::map<std::string, double> Shares(World& w, int n, const std::function<void()>& call) {
    const std::size_t from = w.started.size();
    for (int i = 0; i < n; ++i)
        call();
    // Each start adds 1/n, so the shares sum to 1 when every call starts one sound. A sound that
    // was not drawn has no key.
    std::map<std::string, double> share;
    for (const auto& [name, muted] : w.Since(from))
        share[name] += 1.0 / n;
    return share;
}

TEST(SoundManager, WoodHitsAndPassChimesAreDrawnEvenlyFromTheSeededGenerator) {
    World w;
    SoundManager& sm = w.Make();
    w.Run(kFrame);
    // With 8000 draws a share of 0.25 has a standard deviation of about 0.005, so the tolerance of
    // 0.03 is some six deviations wide. The fixed seed makes the result repeatable as well.
    constexpr int kDraws = 8000;
    const auto hits = Shares(w, kDraws, [&] { w.hub->HitObstacleEvent("Obs_Wood"); });
    EXPECT_EQ(hits.size(), 4u);
    for (const char* name : {"hit_01", "hit_02", "hit_03", "hit_04"})
        EXPECT_NEAR(hits.count(name) ? hits.at(name) : 0.0, 0.25, 0.03) << name;

    const auto chimes = Shares(w, kDraws, [&] { sm.PlaySoundPassObs(); });
    // Exactly four keys means nothing outside the list was drawn. The count test below keeps at()
    // from throwing for a name that never came up.
    EXPECT_EQ(chimes.size(), 4u);
    for (const char* name : {"bonus_01", "bonus_03", "objective_04", "pop_1"})
        EXPECT_NEAR(chimes.count(name) ? chimes.at(name) : 0.0, 0.25, 0.03) << name;
}

TEST(SoundManager, ASeedReplaysEveryDraw) {
    // One world at a time: each has its own live hub and manager.
    const auto play = [](std::uint64_t seed) {
        World x(FullCatalogue(), seed);
        x.Make();
        x.Run(kFrame);
        for (int i = 0; i < 30; ++i) {
            x.hub->HitObstacleEvent("Obs_Wood");
            x.hub->ObstacleEvent();
        }
        // The list is copied out before x is destroyed, which frees the static instances for the
        // next run. It holds 61 starts: the music, then 30 pairs of hit and chime.
        return x.started;
    };
    EXPECT_EQ(play(99), play(99));
    EXPECT_NE(play(99), play(100));
}

TEST(SoundManager, EveryButtonPresentAtTheFirstFrameClicksEvenIfItWasHidden) {
    World w;
    engine::Button& shown = w.e.createObject("play").addComponent<engine::Button>();
    engine::SceneObject& panel = w.e.createObject("shop");
    engine::Button& hidden = panel.createChild("buy").addComponent<engine::Button>();
    panel.setActive(false);
    SoundManager& sm = w.Make();
    w.Run(kFrame);
    // Made after the frame in which the manager hooked up the buttons, so its press must stay
    // silent.
    engine::Button& late = w.e.createObject("late").addComponent<engine::Button>();

    panel.setActive(true);
    for (engine::Button* b : {&shown, &hidden, &late}) {
        const std::size_t from = w.started.size();
        b->press();
        const World::Starts click{{"ui_menu_button_click_05", false}};
        EXPECT_EQ(w.Since(from), b != &late ? click : World::Starts{}) << b->name();
    }

    // The buttons outlive the manager: a press then plays nothing.
    w.e.destroy(sm.object());
    // The frame lets the removal finish before the press. From here on sm and w.sounds no longer
    // refer to a live manager.
    w.Run(kFrame);
    const std::size_t from = w.started.size();
    shown.press();
    EXPECT_EQ(w.started.size(), from);
}

TEST(SoundManager, SameNamedEntriesPlayByTheFirstAndAllTakeTheSoundSwitch) {
    SoundSO so;
    so.listOfSound = {Entry("bgm_01", 1, 1, true), Entry("bgm_01", 0.2f), Entry("pop_1", 0.9f),
                      Entry("pop_1", 0.1f)};
    World w(so);
    SoundManager& sm = w.Make();
    w.Run(kFrame);
    sm.PlaySound(SoundName::pop_1);
    ASSERT_EQ(w.mixer->starts().size(), 2u);
    // The volume tells the two pop_1 entries apart: 0.9 belongs to the first. Start 0 is the
    // music.
    EXPECT_EQ(w.mixer->starts()[1].volume, 0.9f);

    sm.MuteAllSound();
    sm.MuteBackgroundMusic();
    const auto& src = sm._allObjectSound;
    EXPECT_TRUE(src[0]->mute());
    // Both switches pass over this source: the sound switch leaves out whatever is named bgm_01,
    // and the music switch stops at the first match.
    EXPECT_FALSE(src[1]->mute()) << "the music switch reaches the first music source only";
    EXPECT_TRUE(src[2]->mute());
    EXPECT_TRUE(src[3]->mute());
}

TEST(SoundManager, OneLiveSoundManager) {
    World w;
    SoundManager& first = w.Make();
    engine::SceneObject& other = w.e.createObject("other");
    // The steps of Make are repeated by hand, because calling it again would overwrite w.sounds.
    other.setActive(false);
    auto& second = other.addComponent<SoundManager>();
    second.soundSO = &w.catalogue;
    other.setActive(true);
    w.Run(kFrame);
    EXPECT_EQ(SoundManager::instance.get(), &first);
    EXPECT_EQ(other.childCount(), 0u);
    // Only the surplus component goes while its object stays, so the reference second must not be
    // used after the frame above.
    EXPECT_EQ(other.getComponent<SoundManager>(), nullptr);
    EXPECT_EQ(w.started, (World::Starts{{"bgm_01", false}})) << "the music starts once";

    w.e.destroy(first.object());
    w.Run(kFrame);
    EXPECT_FALSE(SoundManager::instance);
}

}  // namespace
