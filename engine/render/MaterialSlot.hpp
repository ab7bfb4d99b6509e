#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Material.hpp"

namespace engine {

// A renderer's material: shared with other renderers until instance() is asked for, which
// copies it once so later changes stay on this renderer (one wall's outline turning red
// leaves the others alone).
class MaterialSlot {
  public:
    // The material in use (the instance once there is one); may be empty.
    const std::shared_ptr<Material>& shared() const { return material_; }
    // Puts a shared material in; changes to it show on every renderer that uses it.
    void setShared(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on first use ("<name> (Instance)").
    // With no material yet, a new default one.
    const std::shared_ptr<Material>& instance();
    bool instanced() const { return instanced_; }
    // What to draw with: the material in use or the default white one. Never empty.
    std::shared_ptr<const Material> forDrawing() const;

    // The white opaque material drawn when a renderer has none.
    static const std::shared_ptr<const Material>& defaultMaterial();

  private:
    std::shared_ptr<Material> material_;
    bool instanced_ = false;
};

}  // namespace engine
