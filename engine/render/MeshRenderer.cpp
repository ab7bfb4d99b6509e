/*
 * Ties a mesh and a material slot to an object, stays enlisted in the RenderModel while enabled,
 * and places the mesh's stored bounds in the world.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    material_.setShared(std::move(material));
}

Bounds MeshRenderer::worldBounds() const {
    const glm::mat4& world = transform().worldMatrix();
    if (!mesh_) {
        // Column 3 of the matrix holds the object's world position.
        const glm::vec3 p(world[3]);
        return {p, p};
    }
    return mesh_->bounds.transformed(world);
}

void MeshRenderer::onEnabled() {
    world().require<RenderModel>().enlist(*this);
}

void MeshRenderer::onDisabled() {
    world().require<RenderModel>().delist(*this);
}

}  // namespace engine
