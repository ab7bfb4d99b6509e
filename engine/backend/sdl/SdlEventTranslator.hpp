#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace engine::sdl {

// The window's size in points (what SDL's mouse events use) and its drawable size in pixels (what
// the engine's screen is). They differ on HiDPI displays.
struct ViewGeometry {
    glm::ivec2 window{540, 960};
    glm::ivec2 drawable{540, 960};
};

// Turns SDL events into engine input, focus and quit. Engine screen coordinates are drawable
// pixels with the origin at the bottom left. Touches and the mouse stay apart: SDL's synthetic
// mouse events for touches (and touch events for the mouse) are dropped here, and
// configureSdlHints() asks SDL not to make them at all.
class SdlEventTranslator {
  public:
    // Before SDL_Init.
    static void configureSdlHints();

    void setGeometry(const ViewGeometry& geometry) { geometry_ = geometry; }
    const ViewGeometry& geometry() const { return geometry_; }

    // Window points → engine screen pixels.
    glm::vec2 toScreen(int x, int y) const;
    // SDL's normalised finger position (0..1, origin top left) → engine screen pixels.
    glm::vec2 fingerToScreen(float x, float y) const;

    // Returns true when the event was one of ours (input, focus, quit).
    bool handle(const SDL_Event& event, Engine& engine);
    // Off: mouse and touch events are dropped (something else drives the pointer).
    void setPointerEvents(bool on) { pointerEvents_ = on; }

  private:
    int fingerSlot(SDL_FingerID id, bool create);
    void releaseFinger(SDL_FingerID id);

    ViewGeometry geometry_;
    // Engine finger ids are small numbers reused once a finger lifts, as on a phone.
    std::vector<SDL_FingerID> fingers_;
    std::vector<bool> fingerUsed_;
    bool pointerEvents_ = true;
};

}  // namespace engine::sdl
