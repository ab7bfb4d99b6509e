#pragma once

namespace engine {

// Base of every outside-SDK service (analytics, attribution, ...). Services are called on the main
// thread only. A real SDK answers on threads of its own; its adapter parks those answers and hands
// them on in update(), which the engine calls once a frame on the main thread, so no completion ever
// runs inside the call that caused it or off the main thread.
class Service {
  public:
    virtual ~Service() = default;
    // Delivers the completions that are due; called by the engine at the start of every frame.
    virtual void update() {}
};

}  // namespace engine
