// Needs a display: skips without one. CTest runs these again under Xvfb (the "display" label).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/DisplayRequired.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/sdl/SdlLoop.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"

using namespace engine::sdl;

namespace {

// Adding the bool counts the frames in which the left button went down, not how long it is held.
struct ClickLog : engine::Component {
    int presses = 0;
    void onFrame() override { presses += engine().input().mouseButtonDown(0); }
};

}  // namespace

TEST(SdlDisplayLoop, FeedsEventsToTheFrameAndFollowsResizes) {
    GW_REQUIRE_DISPLAY();
    std::string error;
    auto window = SdlWindow::open({"loop test", 300, 400, true, false, false}, error);
    ASSERT_TRUE(window) << error;
    engine::Engine eng({.dataDir = testing_support::uniqueTempPath("gw_sdl_loop")});
    auto& clicks = eng.createObject("clicks").addComponent<ClickLog>();
    SdlLoop loop(eng, *window);
    loop.setPacing(false);
    EXPECT_EQ(eng.screen().width(), 300);
    EXPECT_EQ(loop.frameRate(), 60) << "no target set: the default";
    eng.clock().setTargetFrameRate(30);
    EXPECT_EQ(loop.frameRate(), 30);

    // The event goes through SDL's real queue, so the step has to poll it and pass it on before
    // the frame runs, or onFrame would see no press.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 30;
    press.button.y = 100;
    SDL_PushEvent(&press);
    EXPECT_TRUE(loop.step());
    EXPECT_EQ(clicks.presses, 1);
    EXPECT_TRUE(loop.step());
    EXPECT_EQ(clicks.presses, 1) << "a press is news for one frame only";

    SDL_SetWindowSize(window->handle(), 320, 480);
    // A window system may apply a resize some time after the request, so the loop steps until the
    // new height arrives. The limit of 100 turns a lost resize into a failed check instead of a
    // hang.
    for (int i = 0; i < 100 && eng.screen().height() != 480; ++i)
        loop.step();
    EXPECT_EQ(eng.screen().width(), 320);
    EXPECT_EQ(eng.screen().height(), 480);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A false return is how step tells its caller to stop running the loop.
    EXPECT_FALSE(loop.step());
}

namespace {

// Keeps the order as well as the values, so a swapped or merged pair of events would show.
struct FocusLog : engine::Component {
    std::vector<bool> seen;
    void onFocus(bool focused) override { seen.push_back(focused); }
};

// Carries the real window's id, as an event from SDL itself would.
SDL_Event windowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window);
    return e;
}

}  // namespace

TEST(SdlDisplayLoop, TheGamesWindowIsTitledAndItsFocusReachesTheComponentsInTheNextFrame) {
    GW_REQUIRE_DISPLAY();
    std::string error;
    WindowOptions options;  // the game's window, as the program opens it
    options.hidden = true;
    auto window = SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    EXPECT_STREQ(SDL_GetWindowTitle(window->handle()), "Glasswalk");
    engine::Engine eng({.dataDir = testing_support::uniqueTempPath("gw_sdl_loop_focus")});
    auto& log = eng.createObject("log").addComponent<FocusLog>();
    SdlLoop loop(eng, *window);
    loop.setPacing(false);
    loop.step();
    log.seen.clear();  // whatever the display server said as the window appeared
    // Both events are queued before a single step, so that one frame has to deliver them both, in
    // the order they were pushed.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e = windowEvent(window->handle(), what);
        SDL_PushEvent(&e);
    }
    loop.step();
    EXPECT_EQ(log.seen, (std::vector<bool>{false, true}));
    // The last event was a gain, so the engine ends up focused.
    EXPECT_TRUE(eng.focused());
}
