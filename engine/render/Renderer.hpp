#pragma once

namespace engine {

class World;

// Draws the engine's render model (3D scene, UI, overlay). The backend supplies one.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void render(World& world) = 0;
};

// Draws nothing; the headless backend's renderer.
class NullRenderer final : public Renderer {
  public:
    void render(World&) override {}
};

}  // namespace engine
