#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/MaterialSlot.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

// Draws a mesh with a material at its object's transform while live and visible.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // The material in use, shared with every renderer that has it (empty: drawn in default white).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_.shared(); }
    void setSharedMaterial(std::shared_ptr<Material> material) { material_.setShared(std::move(material)); }
    // This renderer's own copy of its material, made on first use; change it freely.
    const std::shared_ptr<Material>& material() { return material_.instance(); }
    bool hasMaterialInstance() const { return material_.instanced(); }
    std::shared_ptr<const Material> drawMaterial() const { return material_.forDrawing(); }

    // Hidden renderers stay registered but draw nothing.
    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    // A soft disc on the ground under the renderer's bounds.
    bool castsBlobShadow() const { return castsBlobShadow_; }
    void setCastsBlobShadow(bool on) { castsBlobShadow_ = on; }

    // The mesh bounds in world space (empty box at the object when there is no mesh).
    Bounds worldBounds() const;

    void onEnabled() override;
    void onDisabled() override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    MaterialSlot material_;
    bool visible_ = true;
    bool castsBlobShadow_ = false;
};

}  // namespace engine
