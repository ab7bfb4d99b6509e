/*
 * Drives the settings overlay inside a running game world and checks what its switches do to the
 * saved file, the button pictures, the audio sources and the vibration count. Taps go through
 * ScreenWorld by object name, and an empty result means the tap went through; the effects are then
 * read back from singletons such as UIManager, SoundManager and GameManager. The fixture holds one
 * world per test, while the restart test builds two in turn and hands the text saved by the first
 * to the second. The last tests cover pausing under the overlay and the font changer, which sits
 * on the same panel.
 */
#include "Scripts/UI/SettingUI.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ScreenWorld.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/Sound/SoundManager.hpp"
#include "Scripts/System/ChangeFont.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/device/Device.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace {

class SettingUITest : public ::testing::Test {
  protected:
    void SetUp() override {
        setting = UIManager::instance->settingPanel->getComponent<SettingUI>();
        ASSERT_TRUE(setting);
        // Counts device vibrations through a callback that captures this, so the counter lives in
        // the fixture next to the world that raises it.
        game.eng.device().vibrated.add([this] { ++vibrations; });
    }
    // Looks a source up by the name of its object and skips empty handles. An unknown clip records
    // a failure before returning false, since a bare false would satisfy the expectations that a
    // source is not muted.
    bool Muted(std::string_view clip) const {
        for (const auto& source : SoundManager::instance->_allObjectSound)
            if (source && source->object().name() == clip) return source->mute();
        ADD_FAILURE() << "no source " << clip;
        return false;
    }
    std::string Picture(const engine::Handle<engine::Button>& button) const {
        return button->object().getComponent<engine::Image>()->sprite()->name;
    }
    // Searches from the newest write backwards, because other files may have been written after
    // the settings. Without any settings write it returns an empty string, which makes the find in
    // the caller fail.
    std::string LastSettingsFile() const {
        for (auto it = game.written.rbegin(); it != game.written.rend(); ++it)
            if (it->name == "Setting_Data.json") return it->text;
        return "";
    }

    // Built before SetUp runs, which is what makes UIManager::instance usable there.
    testing_support::ScreenWorld game;
    SettingUI* setting = nullptr;
    int vibrations = 0;
};

}  // namespace

TEST_F(SettingUITest, EachSwitchFlipsIsSavedAtOnceAndTakesEffect) {
    ASSERT_EQ(game.Tap("settingButton"), "");
    struct Case {
        const char* button;
        int place;
        const char* off;
        const char* on;
    };
    for (const Case c : {Case{"musicButton", 0, "music_off", "music_on"},
                         Case{"vibrateButton", 1, "vibration_off", "vibration_on"},
                         Case{"soundButton", 2, "sound_off", "sound_on"}}) {
        SCOPED_TRACE(c.button);
        // The switches start on, so the first tap must turn one off and the second back on. That
        // also leaves all three on again before the next case, which the mute expectations depend
        // on.
        for (const bool on : {false, true}) {
            ASSERT_EQ(game.Tap(c.button), "");
            // The fragment for one switch; for vibration turned off it is
            // {"buttonName":1,"isOn":false}.
            const std::string saved =
                "{\"buttonName\":" + std::to_string(c.place) + ",\"isOn\":" + (on ? "true" : "false") + "}";
            EXPECT_NE(LastSettingsFile().find(saved), std::string::npos) << LastSettingsFile();
            const auto& field = c.place == 0   ? setting->musicButton
                                : c.place == 1 ? setting->vibrateButton
                                               : setting->soundButton;
            EXPECT_EQ(Picture(field), on ? c.on : c.off);
            // Music and sound are independent: each switch reaches only its own sources.
            EXPECT_EQ(Muted("bgm_01"), c.place == 0 && !on);
            // Both hit_01 and victory_03 follow the sound switch, so place 2 turned off mutes the
            // two of them while bgm_01 plays on.
            EXPECT_EQ(Muted("hit_01"), c.place == 2 && !on);
            EXPECT_EQ(Muted("victory_03"), c.place == 2 && !on);
        }
    }
}

TEST_F(SettingUITest, PassesAndLossesVibrateOnlyWhileVibrationIsOn) {
    game.Hub().ObstacleEvent();
    EXPECT_EQ(vibrations, 1);
    // Flips the switch directly, without opening the overlay, so play is not paused between the
    // events.
    setting->ToggleButton(SettingButtonName::Vibrate_Button, setting->vibrateButton.get());
    game.Hub().ObstacleEvent();
    game.Hub().LoseEvent();
    // The count stays at the 1 from before the switch: neither the second obstacle nor the loss
    // added to it.
    EXPECT_EQ(vibrations, 1);
}

// The managers' single instances are per process, so the two runs come one after the other.
TEST(SettingUIRestartTest, SavedSwitchesAreShownAndAppliedAtLaunch) {
    std::string saved;
    {
        testing_support::ScreenWorld first;
        ASSERT_EQ(first.Tap("settingButton"), "");
        ASSERT_EQ(first.Tap("musicButton"), "");
        ASSERT_EQ(first.Tap("soundButton"), "");
        // The last file written comes from the sound tap, so it must already hold the music switch
        // as off too. The text is copied out before the first world is destroyed.
        saved = first.written.back().text;
    }
    testing_support::ScreenWorld second(saved);
    const auto* again = UIManager::instance->settingPanel->getComponent<SettingUI>();
    EXPECT_FALSE(again->settingSO->IsButtonOn(SettingButtonName::Music_Button));
    EXPECT_FALSE(again->settingSO->IsButtonOn(SettingButtonName::Sound_Button));
    // Vibration was not touched in the first run, so it shows that loading keeps the switches
    // apart.
    EXPECT_TRUE(again->settingSO->IsButtonOn(SettingButtonName::Vibrate_Button));
    EXPECT_EQ(again->musicButton->object().getComponent<engine::Image>()->sprite()->name, "music_off");
    // With music and sound both off, no source may be left audible, whichever switch it belongs
    // to.
    for (const auto& source : SoundManager::instance->_allObjectSound)
        EXPECT_TRUE(source->mute()) << source->object().name();
}

// Each pause holds its own: the overlay stops only what moved, and closing it restores only that.
TEST_F(SettingUITest, TheOverlayPausesPlayAndClosingItRestoresOnlyWhatMoved) {
    game.Play();
    ASSERT_TRUE(game.Moving());
    ASSERT_EQ(game.Tap("settingButton"), "");
    EXPECT_FALSE(game.Moving());
    EXPECT_FALSE(game.InputOn());
    EXPECT_TRUE(GameManager::instance->IsSettingOpen);
    // The overlay lies over the current screen and does not replace it.
    EXPECT_EQ(UIManager::instance->CurrentScreen, SCREEN_CODE::GAME);
    // Back in the app with the overlay up: still paused.
    game.backend.setFocus(false);
    game.backend.runFrame();
    game.backend.setFocus(true);
    game.backend.runFrame();
    EXPECT_FALSE(game.Moving());
    EXPECT_FALSE(game.InputOn());
    ASSERT_EQ(game.Tap("settingPanel/closeButton"), "");
    EXPECT_TRUE(game.Moving());
    EXPECT_TRUE(game.InputOn());
    EXPECT_FALSE(GameManager::instance->IsSettingOpen);

    // Over the lose screen the track stands still before, during and after.
    game.Hub().LoseEvent();
    game.backend.runFrame();
    ASSERT_FALSE(game.Moving());
    // Drops the track records made so far, so the final check sees only what opening and closing
    // the overlay cause.
    game.trace.clear();
    UIManager::instance->ShowSettingPanel();
    game.backend.runFrame();
    ASSERT_EQ(game.Tap("settingPanel/closeButton"), "");
    // Half a second of play gives a delayed restart of the track time to show up.
    game.Run(0.5);
    EXPECT_FALSE(game.Moving());
    EXPECT_TRUE(game.trace.of("track").empty());
}

TEST_F(SettingUITest, TheFontChangerRestylesEveryLabelHiddenOnesToo) {
    auto* font = UIManager::instance->settingPanel->getComponent<ChangeFont>();
    ASSERT_TRUE(font);
    font->newFont = "LeckerliOne-Regular";
    font->style = engine::FontStyle::Italic;
    font->colorFont = {0.1f, 0.2f, 0.3f, 1.0f};
    font->ChangeToNewFont();
    const auto labels = game.eng.findAll<engine::Text>();
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GT(labels.size(), 10u);
    bool hidden = false;
    for (const engine::Text* text : labels) {
        EXPECT_EQ(text->font(), "LeckerliOne-Regular");
        EXPECT_EQ(text->fontStyle(), engine::FontStyle::Italic);
        EXPECT_EQ(text->color(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
        hidden = hidden || !text->object().activeInHierarchy();
    }
    // At least one label must have been inactive in the hierarchy, or the test would prove nothing
    // about hidden ones.
    EXPECT_TRUE(hidden);
}
