/*
 * Runs click listeners and works out which look the renderer should use. tint() and stateSprite()
 * both start from visualState(), and the transition setting lets at most one of them change the
 * image.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::press() {
    // A listener may add or remove listeners; run the ones present when the press happened.
    auto snapshot = listeners_;
    // A listener removed during this press still runs, and one added waits for the next press.
    // Empty listeners are skipped because calling one would throw.
    for (auto& l : snapshot)
        if (l) l();
}

Button::VisualState Button::visualState() const {
    // Disabled wins over a held pointer, so turning a pressed button off changes its look at once.
    if (!interactable_) return VisualState::Disabled;
    return pointerHeld_ ? VisualState::Pressed : VisualState::Normal;
}

glm::vec4 Button::tint() const {
    if (look_.transition != Transition::ColorTint) return glm::vec4(1.0f);
    switch (visualState()) {
        case VisualState::Normal:
            return look_.normalColor;
        case VisualState::Pressed:
            return look_.pressedColor;
        case VisualState::Disabled:
            return look_.disabledColor;
    }
    return look_.normalColor;
}

const Sprite* Button::stateSprite() const {
    if (look_.transition != Transition::SpriteSwap) return nullptr;
    const std::optional<Sprite>* s = nullptr;
    switch (visualState()) {
        case VisualState::Normal:
            return nullptr;
        case VisualState::Pressed:
            s = &look_.pressedSprite;
            break;
        case VisualState::Disabled:
            s = &look_.disabledSprite;
            break;
    }
    // The pointer leads into look_, so it must not be kept across setLook(). Null leaves the image
    // its own sprite.
    return s && s->has_value() ? &**s : nullptr;
}

}  // namespace engine
