#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/FlatPipeline.hpp"
#include "engine/backend/sdl/GpuMesh.hpp"
#include "engine/backend/sdl/Texture.hpp"
#include "engine/render/RenderFrame.hpp"

namespace engine {
class Engine;
class Mesh;
class GlassPanel;
}  // namespace engine

namespace engine::sdl {

class SdlRenderer;

// The render model on the GPU, camera by camera: opaque meshes and rounded limbs lit by the scene's
// light, soft shadow discs, then blended meshes and glass panels far to near. A panel's cut-out is
// a real hole: its shape goes into the stencil and the glass is drawn only where the stencil is
// clear, with a bright band just around the hole. World particles become camera-facing quads in
// the 2D batch, under the UI. Meshes are uploaded once and kept while their Mesh lives.
// Opaque things go in as few calls as there are mesh and material pairs (the copies of one pair
// instanced, near to far, the pairs ordered by their nearest copy so hidden pixels are rejected
// before shading). The shared round primitives (sphere, capsule, cylinder) are drawn from
// coarser versions when they cover few pixels, fine enough that their outline stays within
// half a pixel.
class SceneDrawer {
  public:
    // nullptr and the shader log when a program does not build. Needs a current GL context for
    // its whole life.
    static std::unique_ptr<SceneDrawer> create(std::string& error);

    void draw(Engine& engine, SdlRenderer& renderer);

    std::size_t cachedMeshes() const { return meshes_.size(); }
    // Panel-space triangles of a panel's opening, widened by `grow` (rectangle and capsules alike).
    static void openingTriangles(const GlassPanel& panel, float grow, float z, std::vector<glm::vec3>& out);

    // The coarseness level (0 finest) for a round primitive whose largest radius covers `pixels`.
    static int roundDetail(float pixels);

  private:
    struct Cached {
        std::weak_ptr<const Mesh> mesh;
        std::unique_ptr<GpuMesh> gpu;
    };
    SceneDrawer(std::unique_ptr<FlatPipeline> flat, Texture particle, Texture coin);
    const GpuMesh& upload(const std::shared_ptr<const Mesh>& mesh);
    // A limb's capsule at a detail level of roundDetail (0 the finest).
    const GpuMesh& capsule(float radius, float length, int detail);
    int limbDetail(const DrawItem& item) const;
    void drawCamera(Engine& engine, SdlRenderer& renderer, bool first);
    void drawItem(const DrawItem& item, SdlRenderer& renderer);
    void drawOpaque(const std::vector<DrawItem>& items, SdlRenderer& renderer);
    // The GPU mesh an opaque item is drawn from and its model matrix; nullptr for none.
    const GpuMesh* opaqueMesh(const DrawItem& item, glm::mat4& model);
    void drawPanel(const DrawItem& item, SdlRenderer& renderer);
    void drawWorldParticles(Engine& engine, SdlRenderer& renderer);

    std::unique_ptr<FlatPipeline> flat_;
    Texture particle_;
    Texture coin_;
    std::unordered_map<const Mesh*, Cached> meshes_;
    std::map<std::tuple<int, int, int>, std::unique_ptr<GpuMesh>>
        capsules_;  // by radius, length in mm, detail
    std::unique_ptr<GpuMesh> box_;
    // Coarser round primitives, by shape (sphere, capsule, cylinder) and level 1 and 2.
    std::unique_ptr<GpuMesh> rounds_[3][2];
    const Mesh* roundSources_[3] = {nullptr, nullptr, nullptr};
    float focalPixels_ = 0.0f;
    RenderFrame frame_;
    std::vector<glm::vec3> shape_;
    struct Copy {
        const Material* material;
        const GpuMesh* gpu;
        bool rimLit;
        float depth;
        glm::mat4 model;
    };
    struct Run {
        std::size_t begin, end;
        float nearest;
    };
    // Scratch of the opaque pass, kept so a frame does not allocate.
    std::vector<Copy> copies_;
    std::vector<Run> runs_;
    std::vector<glm::mat4> models_;
};

}  // namespace engine::sdl
