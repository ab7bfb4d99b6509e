#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/backend/sdl/DrawCounter.hpp"
#include "engine/backend/sdl/GpuMesh.hpp"
#include "engine/backend/sdl/ShaderProgram.hpp"

namespace engine::sdl {

struct DirectionalLight {
    glm::vec3 direction{-0.3f, -1.0f, -0.5f};  // the way the light travels, world space
    glm::vec3 color{1.0f};
    glm::vec3 ambient{0.35f};
};

struct MeshMaterial {
    glm::vec4 color{1.0f};     // alpha below 1 blends (glass)
    glm::vec3 emission{0.0f};  // added after lighting ("_EmissionColor")
    // Glass: a bright edge where the surface turns away from the eye ("_RimColor", "_RimPower").
    glm::vec4 rim{0.0f};
    float rimPower = 2.0f;
};

// Draws meshes with one directional light and ambient light: colour, emission and alpha. The
// render model's renderers plug in here with their model matrices and the camera's view and
// projection. Transparent draws blend and keep the depth buffer as it is; sorting them back to
// front is the caller's.
class LitMeshPipeline {
  public:
    // nullptr and the shader log when the program does not build.
    static std::unique_ptr<LitMeshPipeline> create(std::string& error);

    // Once per camera: sets view, projection and light, and the depth state for opaque drawing.
    void begin(const glm::mat4& view, const glm::mat4& projection, const DirectionalLight& light);
    // Where the eye is, for the rim of glass; the origin until set.
    void setCameraPosition(const glm::vec3& position);
    void draw(const GpuMesh& mesh, const glm::mat4& model, const MeshMaterial& material,
              DrawCounter& counter);
    // Back to the state the 2D batch expects.
    void end();

  private:
    explicit LitMeshPipeline(ShaderProgram program) : program_(std::move(program)) {}
    ShaderProgram program_;
};

}  // namespace engine::sdl
