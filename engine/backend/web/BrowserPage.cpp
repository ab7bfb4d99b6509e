/*
 * Carries the page's state into the engine by two routes: visibility changes arrive through a
 * browser callback as they happen, while the online state is polled once a frame. The size and
 * touch queries are static and ask JavaScript directly, so they work before a BrowserPage exists;
 * BrowserLoop sizes its window that way.
 */
#include "engine/backend/web/BrowserPage.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/Engine.hpp"
#include "engine/device/Device.hpp"

// clang-format off
EM_JS(int, gw_page_touch_screen, (), {
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return (navigator.maxTouchPoints > 0 && coarse) ? 1 : 0;
});
EM_JS(int, gw_page_width, (), { return window.innerWidth | 0; });
EM_JS(int, gw_page_height, (), { return window.innerHeight | 0; });
EM_JS(int, gw_page_online, (), { return navigator.onLine ? 1 : 0; });
// Browsers keep sound off until the player touches the page.
EM_JS(void, gw_page_resume_sound_on_tap, (), {
    var resume = function() {
        // Looked up at each event, so a tap while there is no audio context does nothing and a
        // later one can still resume it.
        var sdl = Module['SDL2'];
        if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    };
    ['pointerdown', 'touchend', 'keydown'].forEach(function(type) {
        // The listeners stay registered, so a context suspended again resumes on the next input.
        // Capture runs them even if a page element stops the event.
        document.addEventListener(type, resume, {capture: true, passive: true});
    });
});
// clang-format on

namespace engine::web {

namespace {

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<Engine*>(user)->postFocus(!event->hidden);
    return EM_FALSE;
}

}  // namespace

bool BrowserPage::touchScreen() {
    return gw_page_touch_screen() != 0;
}

int BrowserPage::width() {
    return gw_page_width();
}

int BrowserPage::height() {
    return gw_page_height();
}

BrowserPage::BrowserPage(Engine& engine) : engine_(engine) {
    emscripten_set_visibilitychange_callback(&engine_, EM_FALSE, onVisibility);
    gw_page_resume_sound_on_tap();
}

BrowserPage::~BrowserPage() {
    // The callback holds a raw Engine pointer, so it must be unregistered before the engine goes.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void BrowserPage::beforeFrame() {
    // onLine does not tell the kind of connection, so mobile data also counts as ViaLocalNetwork.
    engine_.device().setReachability(gw_page_online() ? Reachability::ViaLocalNetwork
                                                      : Reachability::NotReachable);
}

}  // namespace engine::web
