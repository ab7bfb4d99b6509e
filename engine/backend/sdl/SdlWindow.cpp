/*
 * Opens an SDL window with its GL context and gives access to its size, buffer swap and pixels.
 * open() acquires the video subsystem, the window and the context in that order, and each failure
 * releases what was already taken before returning null. Once an SdlWindow exists, its destructor
 * does the same release in reverse order. Reading pixels back goes through whichever context is
 * current, which open() leaves as this window's own.
 */
#include "engine/backend/sdl/SdlWindow.hpp"

#include <GLES3/gl3.h>

#include <cstring>

namespace engine::sdl {

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    SdlEventTranslator::configureSdlHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video does not start: ") + SDL_GetError();
        return nullptr;
    }
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // glass cut-outs
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Compares the first 11 characters only, so "OpenGL ES 3.2" passes and "OpenGL ES 2.0" does
    // not; a request for 3.0 may be answered with a later compatible version.
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("the context is not OpenGL ES 3 (") + (version ? version : "no version") + ")";
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // True only when vsync was asked for and the driver accepted the interval. A refusal is not an
    // error: the window still opens, and vsync() reports false.
    const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, vsync));
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ViewGeometry SdlWindow::geometry() const {
    ViewGeometry g;
    SDL_GetWindowSize(window_, &g.window.x, &g.window.y);
    SDL_GL_GetDrawableSize(window_, &g.drawable.x, &g.drawable.y);
    return g;
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

Image SdlWindow::readPixels() const {
    const ViewGeometry g = geometry();
    Image img(g.drawable.x, g.drawable.y);
    // Rows come without padding, so 540 RGBA pixels take 2160 bytes. The setting stays in the
    // context after this call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g.drawable.x, g.drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels().data());
    img.flipVertically();  // GL's rows run bottom up
    return img;
}

}  // namespace engine::sdl
