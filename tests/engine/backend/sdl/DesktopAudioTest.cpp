// The desktop run's sound. Needs a display: skips without one (CTest runs it under Xvfb).
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "common/DisplayRequired.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/SdlMixer.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"

using namespace engine::sdl;

namespace {

// Notes which mixer each frame had; closes the window (as a player would) at frame 3.
struct MixerWatch : engine::Component {
    int sdlFrames = 0;
    int nullFrames = 0;
    void onFrame() override {
        engine::Mixer& m = engine().audio().mixer();
        sdlFrames += dynamic_cast<SdlMixer*>(&m) != nullptr;
        nullFrames += dynamic_cast<engine::NullMixer*>(&m) != nullptr;
        if (engine().clock().frameCount() == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
};

DesktopOptions untilClosed(const char* audioDriver) {
    DesktopOptions o;
    o.window.width = 270;
    o.window.height = 480;
    o.pacing = false;
    o.audioDevice.driver = audioDriver;
    return o;
}

}  // namespace

TEST(SdlDisplayDesktopAudio, TheRunPlaysThroughTheSdlMixerUntilTheWindowCloses) {
    GW_REQUIRE_DISPLAY();
    engine::LogCapture log;
    engine::Engine eng({.dataDir = testing_support::uniqueTempPath("gw_desktop_audio")});
    auto& watch = eng.createObject("watch").addComponent<MixerWatch>();
    EXPECT_EQ(runDesktop(eng, untilClosed("dummy")), 0);
    EXPECT_EQ(watch.sdlFrames, 4);  // frames 0 to 3, then the close event ends the run
    EXPECT_EQ(watch.nullFrames, 0);
    EXPECT_NE(dynamic_cast<engine::NullMixer*>(&eng.audio().mixer()), nullptr);  // the device is gone
    EXPECT_FALSE(log.contains("no sound"));
}

TEST(SdlDisplayDesktopAudio, WithoutASoundDeviceItSaysSoOnceAndRunsSilently) {
    GW_REQUIRE_DISPLAY();
    engine::LogCapture log;
    engine::Engine eng({.dataDir = testing_support::uniqueTempPath("gw_desktop_audio")});
    auto& watch = eng.createObject("watch").addComponent<MixerWatch>();
    EXPECT_EQ(runDesktop(eng, untilClosed("no-such-driver")), 0);
    EXPECT_EQ(watch.nullFrames, 4);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("Desktop: no sound ("));
    EXPECT_TRUE(log.contains("the game runs silently"));
}
