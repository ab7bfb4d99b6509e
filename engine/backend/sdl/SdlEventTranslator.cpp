/*
 * Each event enters through handle(), which picks a case by type and passes it on as input, focus
 * or quit, returning false for what it leaves alone. Positions are converted with the geometry
 * last set, so after a resize the new geometry must be in place before later mouse or finger
 * events are handled. Fingers also pass through a slot table that outlives the single event: a
 * down claims a slot, moves find it again and an up frees it.
 */
#include "engine/backend/sdl/SdlEventTranslator.hpp"

#include "engine/Engine.hpp"
#include "engine/input/Input.hpp"

namespace engine::sdl {

void SdlEventTranslator::configureSdlHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Scales points to pixels, then flips y. With a 540x960 window and a 1080x1920 drawable, the mouse
// at (100, 200) becomes (200, 1920 - 400) = (200, 1520). The window size is held to at least 1 so
// that an empty window does not divide by zero.
glm::vec2 SdlEventTranslator::toScreen(int x, int y) const {
    const glm::vec2 win = glm::max(glm::vec2(geometry_.window), glm::vec2(1.0f));
    const glm::vec2 px = glm::vec2(geometry_.drawable);
    const glm::vec2 scale = px / win;
    return {static_cast<float>(x) * scale.x, px.y - static_cast<float>(y) * scale.y};
}

// Needs only the drawable size, as the input is already a fraction: y = 0.25 on a 960 pixel high
// drawable gives 720.
glm::vec2 SdlEventTranslator::fingerToScreen(float x, float y) const {
    const glm::vec2 px = glm::vec2(geometry_.drawable);
    return {x * px.x, (1.0f - y) * px.y};
}

// Looks for the finger's own slot first, then, if allowed to create, takes the lowest free one,
// and grows the table only when all are taken. With fingers in slots 0 and 1, lifting the first
// lets the next new finger have slot 0. Returns -1 for an unknown finger when create is false.
int SdlEventTranslator::fingerSlot(SDL_FingerID id, bool create) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == id) return static_cast<int>(i);
    if (!create) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingers_[i] = id;
            fingerUsed_[i] = true;
            return static_cast<int>(i);
        }
    fingers_.push_back(id);
    fingerUsed_.push_back(true);
    return static_cast<int>(fingers_.size() - 1);
}

// Clears only the flag and leaves the old id behind, which is why fingerSlot() checks the flag
// before comparing ids. Entries are not erased, since that would renumber fingers still down.
void SdlEventTranslator::releaseFinger(SDL_FingerID id) {
    const int slot = fingerSlot(id, false);
    if (slot >= 0) fingerUsed_[static_cast<std::size_t>(slot)] = false;
}

bool SdlEventTranslator::handle(const SDL_Event& event, Engine& engine) {
    Input& input = engine.input();
    const bool pointer = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                         event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERDOWN ||
                         event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP ||
                         event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    if (pointer && !pointerEvents_) return false;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.mouseMoved(toScreen(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : -1;
            // Buttons other than left and right are left unhandled, before any position is sent.
            if (button < 0) return false;
            // The position goes first, so the button event applies at the point of the click even
            // if no motion event came before it.
            input.mouseMoved(toScreen(event.button.x, event.button.y));
            input.mouseButtonEvent(button, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            const glm::vec2 at = fingerToScreen(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) {
                input.touchEvent(fingerSlot(event.tfinger.fingerId, true), TouchPhase::Began, at);
            } else {
                const int slot = fingerSlot(event.tfinger.fingerId, false);
                if (slot < 0) return false;  // a finger that went down before we were watching
                const bool up = event.type == SDL_FINGERUP;
                input.touchEvent(slot, up ? TouchPhase::Ended : TouchPhase::Moved, at);
                if (up) releaseFinger(event.tfinger.fingerId);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym != SDLK_ESCAPE) return false;
            input.keyEvent(Key::Escape, event.type == SDL_KEYDOWN);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine.postFocus(true);
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine.postFocus(false);
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                engine.requestQuit();
                return true;
            }
            return false;
        case SDL_QUIT:
            engine.requestQuit();
            return true;
        default:
            return false;
    }
}

}  // namespace engine::sdl
