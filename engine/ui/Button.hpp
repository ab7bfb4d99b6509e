#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

// A UI button: click listeners and an interactable flag. The UI system presses the top-most
// active, interactable button under the pointer; the button's area is the RectTransform on its
// object.
//
// Its look, for the renderer: the Image on the same object is drawn with the tint of the current
// state multiplied into its colour, or with the state's sprite in place of its own.
class Button : public Component {
  public:
    using Listener = std::function<void()>;

    enum class VisualState { Normal, Pressed, Disabled };
    enum class Transition { None, ColorTint, SpriteSwap };

    struct Look {
        Transition transition = Transition::ColorTint;
        glm::vec4 normalColor{1.0f};
        glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        std::optional<Sprite> pressedSprite;
        std::optional<Sprite> disabledSprite;
    };

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    // Runs the click listeners in the order they were added. Callers check that the button can be
    // pressed (live and interactable); this does not.
    void press();

    const Look& look() const { return look_; }
    void setLook(Look look) { look_ = std::move(look); }

    // Disabled while not interactable; pressed while a pointer that went down on it is held over it.
    VisualState visualState() const;
    // The tint of the current state (white without a colour transition).
    glm::vec4 tint() const;
    // The sprite that replaces the image's own in the current state, if any.
    const Sprite* stateSprite() const;

    // UI system side: a pointer that went down on this button is held over it (or no longer).
    void setPointerHeld(bool held) { pointerHeld_ = held; }

  private:
    std::vector<Listener> listeners_;
    Look look_;
    bool interactable_ = true;
    bool pointerHeld_ = false;
};

}  // namespace engine
