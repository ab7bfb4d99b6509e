#pragma once

namespace engine {

class Engine;

// Contact detection among box colliders, once per fixed step.
class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}
    // Detects contacts of this fixed step and dispatches begin/end notifications.
    void step();

private:
    Engine& engine_;
};

}  // namespace engine
