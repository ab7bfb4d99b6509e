/*
 * Turns backend events into one frame's touch, mouse and key state. beginFrame() has to run before
 * the frame's events: it drops finished touches and clears per-frame flags and deltas, while held
 * state and positions carry over. The event methods then accumulate into that state until the next
 * beginFrame().
 */
#include "engine/input/Input.hpp"

#include <algorithm>

namespace engine {

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    return 0.0f;
}

void Input::beginFrame() {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    mouseDelta_ = glm::vec2(0.0f);
    for (int b = 0; b < 2; ++b)
        down_[b] = up_[b] = false;
    for (bool& k : keyDown_)
        k = false;
}

void Input::keyEvent(Key key, bool pressed) {
    const std::size_t k = index(key);
    if (pressed && !keyHeld_[k]) keyDown_[k] = true;
    keyHeld_[k] = pressed;
}

void Input::mouseMoved(glm::vec2 position) {
    // Summed, not assigned: moves from x 10 to 14 and then to 13 within one frame give a delta of
    // 3.
    mouseDelta_ += position - mouse_;
    mouse_ = position;
}

void Input::mouseButtonEvent(int button, bool pressed) {
    if (!valid(button)) return;
    if (pressed && !held_[button]) down_[button] = true;
    if (!pressed && held_[button]) up_[button] = true;
    held_[button] = pressed;
}

void Input::touchEvent(int fingerId, TouchPhase phase, glm::vec2 position) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    if (phase == TouchPhase::Began || it == touches_.end()) {
        // A repeated Began replaces the finger's old touch, so an id appears at most once in the
        // list.
        if (it != touches_.end()) touches_.erase(it);
        touches_.push_back({fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
        if (phase == TouchPhase::Began) return;
        // A finger first seen through another phase gets a fresh entry and then follows the rules
        // below, so even a lone Ended is visible for one frame.
        it = touches_.end() - 1;
    }
    it->deltaPosition += position - it->position;
    it->position = position;
    // A touch that began this frame stays "began" even if it moves before the frame runs.
    if (phase == TouchPhase::Moved && it->phase == TouchPhase::Began) return;
    if (phase == TouchPhase::Stationary && it->phase != TouchPhase::Stationary) return;
    it->phase = phase;
}

}  // namespace engine
