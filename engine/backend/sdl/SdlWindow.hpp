#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/Image.hpp"
#include "engine/backend/sdl/SdlEventTranslator.hpp"

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Glasswalk";
    int width = 540;  // points; portrait by default
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
    // Drawable pixels beyond the size on a high-density display; without, the drawable is the size.
    bool highDpi = true;
};

// An SDL window with an OpenGL ES 3.0 context made current on the calling thread. Holds SDL's
// video subsystem while it lives.
class SdlWindow {
  public:
    // nullptr and a one-line reason when SDL, the window or the context cannot be had.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // Window size in points and drawable size in pixels (larger on HiDPI screens).
    ViewGeometry geometry() const;
    bool vsync() const { return vsync_; }
    void swap();
    // The back buffer as drawn so far (before swap), rows top down.
    Image readPixels() const;

  private:
    SdlWindow(SDL_Window* window, SDL_GLContext context, bool vsync)
        : window_(window), context_(context), vsync_(vsync) {}
    SDL_Window* window_;     // owned
    SDL_GLContext context_;  // owned
    bool vsync_;
};

}  // namespace engine::sdl
