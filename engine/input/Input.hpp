#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Touch.hpp"

namespace engine {

// The keyboard keys the game reads (a desktop convenience; phones have none).
enum class Key { Escape };

// Touch and mouse state of the current frame. The backend feeds it between frames: beginFrame,
// then the events of the frame. Screen coordinates are pixels with the origin at the bottom left.
class Input {
  public:
    // ---- read by the game
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    std::span<const Touch> touches() const { return touches_; }
    // Pressed this frame / held / released this frame. Only button 0 (left) and 1 (right) exist.
    bool mouseButtonDown(int button) const { return valid(button) && down_[button]; }
    bool mouseButton(int button) const { return valid(button) && held_[button]; }
    bool mouseButtonUp(int button) const { return valid(button) && up_[button]; }
    glm::vec2 mousePosition() const { return mouse_; }
    // Pressed this frame: a press and release between two frames still counts once.
    bool keyDown(Key key) const { return keyDown_[index(key)]; }
    // "Mouse X" / "Mouse Y": the mouse movement of this frame in pixels times 0.1; 0 for other names.
    float axis(std::string_view name) const;
    static constexpr float kMouseAxisScale = 0.1f;

    // ---- fed by the backend
    // Starts a new frame: ended touches go, the rest become stationary, per-frame flags clear.
    void beginFrame();
    void mouseMoved(glm::vec2 position);
    void mouseButtonEvent(int button, bool pressed);
    // A finger event; Began adds a touch, Ended/Cancelled mark it for removal at the next frame.
    void touchEvent(int fingerId, TouchPhase phase, glm::vec2 position);
    // A key went down or up; a repeat of a held key is not a new press.
    void keyEvent(Key key, bool pressed);

  private:
    static bool valid(int b) { return b == 0 || b == 1; }
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kKeyCount = 1;
    std::vector<Touch> touches_;
    glm::vec2 mouse_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    bool down_[2]{}, held_[2]{}, up_[2]{};
    bool keyDown_[kKeyCount]{}, keyHeld_[kKeyCount]{};
};

}  // namespace engine
