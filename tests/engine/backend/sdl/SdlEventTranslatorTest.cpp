/*
 * Feeds hand-built SDL events to a translator and reads the result back from the engine's input
 * state, so no window or real device takes part. The fixture gives the translator a window whose
 * drawable is twice its size in points, which makes a missing scale or a missing vertical flip
 * show up in the numbers. Mouse and finger events change the input at once, while focus changes
 * are read after the engine has run a frame. The return value of handle matters too: the tests
 * expect false for events it does not use.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/SdlEventTranslator.hpp"
#include "engine/core/Component.hpp"
#include "engine/input/Input.hpp"

using engine::sdl::SdlEventTranslator;

namespace {

// `which` defaults to 0, an ordinary mouse; passing SDL_TOUCH_MOUSEID makes the event SDL's mouse
// copy of a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from the top left, unlike the mouse's
// points, so 0.5 means the middle whatever the window size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct FocusLog : engine::Component {
    std::vector<bool> seen;
    void onFocus(bool focused) override { seen.push_back(focused); }
};

class SdlEventTranslatorTest : public testing::Test {
  protected:
    SdlEventTranslatorTest() {
        // A HiDPI window: 540x960 points drawn into 1080x1920 pixels.
        translator.setGeometry({{540, 960}, {1080, 1920}});
        eng.input().beginFrame();
    }
    engine::Engine eng{{.dataDir = testing_support::uniqueTempPath("gw_sdl_events")}};
    SdlEventTranslator translator;
};

}  // namespace

TEST_F(SdlEventTranslatorTest, MouseLandsInDrawablePixelsFromTheBottomLeft) {
    translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), eng);
    EXPECT_TRUE(eng.input().mouseButtonDown(0));
    // Points double into pixels, 100 to 200 and 200 to 400, then y is measured from the bottom:
    // 1920 - 400 = 1520.
    EXPECT_EQ(eng.input().mousePosition(), glm::vec2(200, 1920 - 400));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 540;
    move.motion.y = 0;
    translator.handle(move, eng);
    EXPECT_EQ(eng.input().mousePosition(), glm::vec2(1080, 1920));

    translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 960), eng);
    EXPECT_TRUE(eng.input().mouseButtonDown(1));
    // 960 points down is the bottom edge: 960 * 2 = 1920 pixels, and 1920 - 1920 = 0.
    EXPECT_EQ(eng.input().mousePosition(), glm::vec2(0, 0));
    EXPECT_FALSE(translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5), eng));
}

TEST_F(SdlEventTranslatorTest, TouchAndMouseNeverStandInForEachOther) {
    EXPECT_FALSE(
        translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID), eng));
    EXPECT_FALSE(eng.input().mouseButton(0)) << "SDL's mouse copy of a touch is dropped";
    EXPECT_FALSE(translator.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), eng));
    EXPECT_EQ(eng.input().touchCount(), 0) << "SDL's touch copy of the mouse is dropped";
}

TEST_F(SdlEventTranslatorTest, FingersGetSmallReusedIdsAndFlippedPositions) {
    translator.handle(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f), eng);
    translator.handle(finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f), eng);
    ASSERT_EQ(eng.input().touchCount(), 2);
    EXPECT_EQ(eng.input().touch(0).fingerId, 0);
    // 0.25 * 1080 = 270 across; 0.25 * 1920 = 480 down from the top, so 1920 - 480 = 1440 up from
    // the bottom.
    EXPECT_EQ(eng.input().touch(0).position, glm::vec2(270, 1440));
    EXPECT_EQ(eng.input().touch(1).fingerId, 1);
    EXPECT_EQ(eng.input().touch(1).position, glm::vec2(1080, 0));

    eng.input().beginFrame();
    translator.handle(finger(SDL_FINGERMOTION, 9001, 0.5f, 0.25f), eng);
    EXPECT_EQ(eng.input().touch(0).phase, engine::TouchPhase::Moved);
    // The move from 0.25 to 0.5 of the width is 0.25 * 1080 = 270 pixels; the height did not
    // change.
    EXPECT_EQ(eng.input().touch(0).deltaPosition, glm::vec2(270, 0));
    translator.handle(finger(SDL_FINGERUP, 9001, 0.5f, 0.25f), eng);
    EXPECT_EQ(eng.input().touch(0).phase, engine::TouchPhase::Ended);

    // The lifted finger was still reported as Ended in its own frame, so a new frame begins before
    // another finger asks for an id.
    eng.input().beginFrame();
    translator.handle(finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f), eng);
    bool reused = false;
    // Searches for the touch instead of relying on its index, since finger 42 is still down.
    for (int i = 0; i < eng.input().touchCount(); ++i)
        reused |=
            eng.input().touch(i).fingerId == 0 && eng.input().touch(i).phase == engine::TouchPhase::Began;
    EXPECT_TRUE(reused) << "the lifted finger's id is free again";
    EXPECT_FALSE(translator.handle(finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f), eng)) << "unknown finger";
}

TEST_F(SdlEventTranslatorTest, FocusAndQuitReachTheEngine) {
    auto& log = eng.createObject("log").addComponent<FocusLog>();
    // A frame runs before the events, so the component is already under way when the focus
    // changes.
    eng.frame(1.0 / 60);
    translator.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), eng);
    translator.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), eng);
    eng.frame(1.0 / 60);
    EXPECT_EQ(log.seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(eng.quitRequested());
    translator.handle(windowEvent(SDL_WINDOWEVENT_CLOSE), eng);
    EXPECT_TRUE(eng.quitRequested());
}
