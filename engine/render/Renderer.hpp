#pragma once

namespace engine {

class Engine;

// Draws the engine's render model (3D scene, UI, overlay). The backend supplies one.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void render(Engine& engine) = 0;
};

// Draws nothing; the headless backend's renderer.
class NullRenderer final : public Renderer {
  public:
    void render(Engine&) override {}
};

}  // namespace engine
