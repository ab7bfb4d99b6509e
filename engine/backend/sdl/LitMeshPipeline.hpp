#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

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
// front is the caller's. Every draw is instanced: the copies of one mesh in one material go in
// one call. Materials without a rim take a cheaper program, lit per corner on faceted meshes.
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
    // Every copy in one draw call, in the given order.
    void drawInstances(const GpuMesh& mesh, std::span<const glm::mat4> models, const MeshMaterial& material,
                       DrawCounter& counter);
    // Back to the state the 2D batch expects.
    void end();

    ~LitMeshPipeline();
    LitMeshPipeline(const LitMeshPipeline&) = delete;
    LitMeshPipeline& operator=(const LitMeshPipeline&) = delete;

  private:
    LitMeshPipeline(ShaderProgram plain, ShaderProgram rim, ShaderProgram facet);
    ShaderProgram plain_;
    ShaderProgram rim_;
    ShaderProgram facet_;
    GLuint instanceBuffer_ = 0;
    std::vector<InstanceLayout> instances_;  // kept between draws, so drawing does not allocate
};

}  // namespace engine::sdl
