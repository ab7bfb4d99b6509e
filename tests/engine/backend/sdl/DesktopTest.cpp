/*
 * Checks a desktop run from the outside, by its return value, frame count, log and screenshot
 * file. The first two tests cover refusals and carry no display guard; the others open a real
 * window and skip where there is none. Each run gets its own engine with a temporary data folder
 * and a small window without pacing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/DisplayRequired.hpp"
#include "common/EnvOverride.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/Image.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"

using namespace engine::sdl;
using testing_support::EnvOverride;

namespace {

// Asks for the end of the run from inside a frame. Comparing with >= repeats the request on later
// frames instead of relying on one exact count.
struct QuitAt : engine::Component {
    std::uint64_t frame = 2;
    void onFrame() override {
        if (engine().clock().frameCount() >= frame) engine().requestQuit();
    }
};

engine::EngineOptions testEngine() {
    return {.dataDir = testing_support::uniqueTempPath("gw_sdl_desktop")};
}

DesktopOptions smallWindow() {
    DesktopOptions o;
    o.window.width = 270;
    o.window.height = 480;
    o.pacing = false;
    return o;
}

}  // namespace

TEST(Desktop, WithoutADisplayItSaysWhyAndWhatToDoInstead) {
    // Both variables have to go, because either an X11 or a Wayland display would be enough to
    // open a window.
    EnvOverride x11("DISPLAY", nullptr);
    EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
    std::string why;
    EXPECT_FALSE(desktopAvailable(why));
    EXPECT_NE(why.find("DISPLAY"), std::string::npos) << why;
    EXPECT_NE(why.find("xvfb-run"), std::string::npos) << why;
    EXPECT_NE(why.find("--headless"), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << "one line";
}

TEST(Desktop, AScreenshotNeedsAFrameCount) {
    engine::LogCapture log;
    engine::Engine eng(testEngine());
    // The frame count keeps its default here. With no display guard in this test, the refusal has
    // to come before a window is needed.
    DesktopOptions o = smallWindow();
    o.screenshot = testing_support::uniqueTempPath("gw_never.png");
    EXPECT_EQ(runDesktop(eng, o), 1);
    EXPECT_TRUE(log.contains("--frames"));
}

TEST(SdlDisplayDesktop, RunsFramesAndWritesTheScreenshot) {
    GW_REQUIRE_DISPLAY();
    engine::Engine eng(testEngine());
    DesktopOptions o = smallWindow();
    o.frames = 3;
    o.screenshot = testing_support::uniqueTempPath("gw_desktop_shot.png");
    // A picture left by an earlier run must not pass for the one written now.
    std::filesystem::remove(o.screenshot);
    o.renderer.clearColor = {1.0f, 0.5f, 0.0f, 1.0f};
    EXPECT_EQ(runDesktop(eng, o), 0);
    EXPECT_EQ(eng.clock().frameCount(), 3u);
    EXPECT_EQ(eng.screen().width(), 270) << "the screen follows the drawable";
    std::string error;
    auto shot = Image::loadPng(o.screenshot, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width(), 270);
    EXPECT_EQ(shot->height(), 480);
    // The scene is empty, so the pixel shows the clear colour: 0.5 * 255 is 127.5, stored as 128.
    EXPECT_EQ(shot->pixel(10, 10), glm::u8vec4(255, 128, 0, 255));
    std::filesystem::remove(o.screenshot);
}

TEST(SdlDisplayDesktop, AQuitBeforeTheLastFrameEndsTheRunWithoutAPicture) {
    GW_REQUIRE_DISPLAY();
    engine::LogCapture log;
    engine::Engine eng(testEngine());
    eng.createObject("quitter").addComponent<QuitAt>();
    DesktopOptions o = smallWindow();
    o.frames = 10;
    o.screenshot = testing_support::uniqueTempPath("gw_desktop_quit.png");
    // The check that no file exists afterwards means something only if none was there before.
    std::filesystem::remove(o.screenshot);
    EXPECT_EQ(runDesktop(eng, o), 1);
    EXPECT_EQ(eng.clock().frameCount(), 2u);
    EXPECT_FALSE(std::filesystem::exists(o.screenshot));
    EXPECT_TRUE(log.contains("ended before frame 10"));
}
