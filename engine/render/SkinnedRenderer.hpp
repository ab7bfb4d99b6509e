#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/LimbPose.hpp"
#include "engine/render/MaterialSlot.hpp"
#include "engine/render/RigBinding.hpp"

namespace engine {

class SceneObject;

// A character drawn as rounded limbs, each at the world placement of its bone in a rig (the
// scene objects below the rig root, posed by animation). A model's hair or outfit is a second
// SkinnedRenderer shown or hidden on its own.
class SkinnedRenderer : public Component {
  public:
    // The rig; when none is set, this renderer's own object.
    const Handle<SceneObject>& rigRoot() const { return rig_.root(); }
    void setRigRoot(Handle<SceneObject> root) { rig_.setRoot(std::move(root)); }
    const std::vector<LimbShape>& limbs() const { return rig_.limbs(); }
    void setLimbs(std::vector<LimbShape> limbs) { rig_.setLimbs(std::move(limbs)); }
    void addLimb(LimbShape limb) { rig_.addLimb(std::move(limb)); }
    // Looks the bones up again (after the rig was rebuilt under the same names).
    void refreshBones() { rig_.refresh(); }

    // A skin replaces the shared material; material() gives this renderer its own copy.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_.shared(); }
    void setSharedMaterial(std::shared_ptr<Material> material) { material_.setShared(std::move(material)); }
    const std::shared_ptr<Material>& material() { return material_.instance(); }
    std::shared_ptr<const Material> drawMaterial() const { return material_.forDrawing(); }

    // Drawn only while its own flag is on and, with a leader, while the leader is drawn: a model's
    // face and clothes follow its body without every caller switching each of them.
    bool visible() const;
    void setVisible(bool on) { visible_ = on; }
    void setShownWith(Handle<SkinnedRenderer> leader) { leader_ = std::move(leader); }

    // Seen only from the side `front` points to (in the space of its first limb's bone): a face's
    // features are hidden by the head once she looks away, so they need not be drawn. Drawn
    // while the direction to the eye makes a cosine of at least `minFacing` with it; a zero
    // `front` is seen from everywhere.
    void setFront(glm::vec3 front, float minFacing) {
        front_ = front;
        minFacing_ = minFacing;
    }
    // After posedLimbs(): whether an eye at `eye` sees only the back of it.
    bool facesAway(const glm::vec3& eye) const;

    // Drawn with the scene's character outline around its limbs (RenderSettings::outline).
    bool outlined() const { return outlined_; }
    void setOutlined(bool on) { outlined_ = on; }

    // A world-space placement applied to the drawn limbs only (a hit reaction on top of the pose):
    // the bones, and every collider on them, stay where the animation put them. A renderer shown
    // with a leader is placed with it, so her face and clothes move with her body.
    const glm::mat4& drawTransform() const;
    void setDrawTransform(const glm::mat4& m) { drawTransform_ = m; }

    // Appends the limbs at their bones' current placement; limbs whose bone is missing or
    // inactive are left out.
    void posedLimbs(std::vector<LimbPose>& out);
    std::vector<LimbPose> posedLimbs();

    void onEnabled() override;
    void onDisabled() override;

  private:
    RigBinding rig_;
    MaterialSlot material_;
    Handle<SkinnedRenderer> leader_;
    bool visible_ = true;
    glm::mat4 drawTransform_{1.0f};
    bool outlined_ = false;
    glm::vec3 front_{0.0f};
    float minFacing_ = -1.0f;
};

}  // namespace engine
