#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {

class RigidBody;

// A ball-and-socket joint with twist and swing limits, as a ragdoll's bones use: it ties the rigid
// body on its own object to a connected body. Data only (there is no simulation), except that,
// unless collision is enabled, the colliders of the two jointed bodies never touch each other, so
// the overlapping boxes of neighbouring bones stay quiet.
class CharacterJoint : public Component {
  public:
    // The body on this joint's own object, or none.
    RigidBody* body() const;

    RigidBody* connectedBody() const { return connected_.get(); }
    void setConnectedBody(RigidBody* body) { connected_ = body; }

    // Pivot in this object's local space, and in the connected body's object space.
    const glm::vec3& anchor() const { return anchor_; }
    void setAnchor(const glm::vec3& anchor) { anchor_ = anchor; }
    const glm::vec3& connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(const glm::vec3& anchor) { connectedAnchor_ = anchor; }

    // Twist axis and swing axis, local; a zero axis is refused with a log line.
    const glm::vec3& axis() const { return axis_; }
    void setAxis(const glm::vec3& axis);
    const glm::vec3& swingAxis() const { return swingAxis_; }
    void setSwingAxis(const glm::vec3& axis);

    // Limits in degrees: twist low <= high within -180..180, swings within 0..180. Values outside
    // are clamped, a low limit above the high one is swapped with it, and a value that is not a number
    // is refused with a log line.
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void setTwistLimits(float low, float high);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void setSwingLimits(float swing1, float swing2);

    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on) { enableCollision_ = on; }

    void onCreate() final;
    void onDestroy() final;

  private:
    Handle<RigidBody> connected_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 connectedAnchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
    bool enableCollision_ = false;
};

}  // namespace engine
