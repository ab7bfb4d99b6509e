#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/physics/OrientedBox.hpp"

namespace engine {

class RigidBody;

// Base of the collider components. A collider takes part in contact detection while it is live
// (enabled, on an object active in the hierarchy); its shape follows its transform every fixed step.
// It belongs to the nearest rigid body on its object or an ancestor; see Physics for the pair rules.
//
// The lifecycle hooks are final: the physics registry depends on them. Put behaviour on another
// component of the same object; it hears the contacts too.
class Collider : public Component {
  public:
    bool isTrigger() const { return trigger_; }
    // Changing the flag ends the collider's current contacts silently; touching ones begin again,
    // as the new kind, on the next step.
    void setTrigger(bool on);

    int layer() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;
    // The nearest rigid body on this object or an ancestor, or none.
    RigidBody* attachedRigidBody() const;

    // The shape in world space, from the transform as it is now.
    virtual OrientedBox worldBox() const = 0;

    void onCreate() final;
    void onDisabled() final;
    void onDestroy() final;

  private:
    friend class Physics;

    std::uint64_t id_ = 0;          // registration order; orders contact dispatch
    std::uint32_t generation_ = 0;  // bumped whenever the collider stops taking part
    bool trigger_ = false;
    bool badShapeReported_ = false;
};

}  // namespace engine
