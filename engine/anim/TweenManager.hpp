#pragma once

namespace engine {

class Engine;

// Runs every tween and sequence.
class TweenManager {
public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}
    // Advances every running tween by this frame's time.
    void update();

private:
    Engine& engine_;
};

}  // namespace engine
