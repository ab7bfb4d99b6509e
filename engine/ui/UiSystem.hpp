#pragma once

namespace engine {

class Engine;

// The UI canvas: pointer presses to buttons.
class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    // Routes this frame's pointer presses to the top-most interactable button under the pointer.
    void processPointer();

private:
    Engine& engine_;
};

}  // namespace engine
