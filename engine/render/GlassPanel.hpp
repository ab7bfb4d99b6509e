#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Capsule2D.hpp"
#include "engine/render/LimbPose.hpp"
#include "engine/render/MaterialSlot.hpp"
#include "engine/render/RigBinding.hpp"

namespace engine {

class SceneObject;

// A see-through wall with a cut-out. The panel lies in its object's local xy plane (z = 0,
// facing +z), spanning x from -width/2 to width/2 and y from 0 to height, in local units.
// The cut-out is one of:
// - Rect: a doorway-like opening (walking walls);
// - Silhouette: capsules given in panel coordinates;
// - RigSilhouette: the limbs of a rig in its current pose, projected straight onto the panel
//   (along the panel's normal); captureSilhouette() freezes it. Box limbs are cut as capsules.
// The renderer cuts the hole (e.g. with a stencil); code without a renderer asks isOpenAt().
class GlassPanel : public Component {
  public:
    enum class Opening { None, Rect, Silhouette, RigSilhouette };

    struct RectOpening {
        float centerX = 0.0f;
        float width = 1.0f;
        float height = 2.0f;
        float bottom = 0.0f;  // from the panel's lower edge
        bool contains(const glm::vec2& p) const {
            return p.x >= centerX - width * 0.5f && p.x <= centerX + width * 0.5f && p.y >= bottom &&
                   p.y <= bottom + height;
        }
    };

    float width() const { return width_; }
    float height() const { return height_; }
    void setSize(float width, float height);
    // For drawing only; the cut-out test ignores it.
    float thickness() const { return thickness_; }
    void setThickness(float thickness) { thickness_ = thickness < 0.0f ? 0.0f : thickness; }

    Opening opening() const { return opening_; }
    void clearOpening();
    void setRectOpening(const RectOpening& rect);
    const RectOpening& rectOpening() const { return rect_; }
    void setSilhouette(std::vector<Capsule2D> capsules);
    void setRigSilhouette(Handle<SceneObject> rigRoot, std::vector<LimbShape> limbs);
    // RigSilhouette becomes a fixed Silhouette of the rig's pose right now.
    void captureSilhouette();
    // Widens every silhouette capsule (not the rectangle), in panel units.
    float silhouetteMargin() const { return margin_; }
    void setSilhouetteMargin(float margin) { margin_ = margin; }
    // The silhouette capsules in panel coordinates, margin included (recomputed from the rig in
    // RigSilhouette mode); empty for other openings.
    const std::vector<Capsule2D>& silhouette() const;

    // Whether nothing blocks at this panel point: in the opening, or off the panel altogether.
    bool isOpenAt(const glm::vec2& panelPoint) const;
    // The same for a world point, projected onto the panel along its normal.
    bool isOpenAtWorld(const glm::vec3& world) const;
    bool onPanel(const glm::vec2& panelPoint) const;
    glm::vec2 toPanel(const glm::vec3& world) const;

    // Glass by default (light blue tint, white rim).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_.shared(); }
    void setSharedMaterial(std::shared_ptr<Material> material) { material_.setShared(std::move(material)); }
    const std::shared_ptr<Material>& material();
    std::shared_ptr<const Material> drawMaterial() const;
    static const std::shared_ptr<const Material>& defaultGlass();

    void onEnabled() override;
    void onDisabled() override;

  private:
    float width_ = 3.0f;
    float height_ = 3.0f;
    float thickness_ = 0.05f;
    float margin_ = 0.0f;
    Opening opening_ = Opening::None;
    RectOpening rect_;
    std::vector<Capsule2D> fixed_;
    // Silhouette as last computed, margin included; rebuilt on each query in rig mode.
    mutable std::vector<Capsule2D> current_;
    mutable std::vector<LimbPose> poses_;
    mutable RigBinding rig_;
    MaterialSlot material_;
};

}  // namespace engine
