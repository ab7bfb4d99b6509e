#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"

namespace engine {

// Constraint flags of a rigid body, as a bit set.
enum class BodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
// Complement within the defined flags.
constexpr BodyConstraints operator~(BodyConstraints a) {
    return static_cast<BodyConstraints>(~static_cast<std::uint32_t>(a)) & BodyConstraints::FreezeAll;
}
constexpr BodyConstraints& operator|=(BodyConstraints& a, BodyConstraints b) {
    return a = a | b;
}
constexpr BodyConstraints& operator&=(BodyConstraints& a, BodyConstraints b) {
    return a = a & b;
}

// A physics body. There is no simulation: bodies move only because code moves their transforms,
// so mass, constraints and the kinematic flag are data for the code that reads them. What a body
// does decide is contacts: the colliders on its object and below (down to the next body) are its
// colliders, pairs need at least one body, and a body's own colliders never touch each other.
class RigidBody : public Component {
  public:
    float mass() const { return mass_; }
    // A mass that is not a positive finite number is refused with a log line.
    void setMass(float mass);

    BodyConstraints constraints() const { return constraints_; }
    void setConstraints(BodyConstraints constraints) {
        constraints_ = constraints & BodyConstraints::FreezeAll;
    }
    // True when every flag in `flags` is set.
    bool isFrozen(BodyConstraints flags) const { return (constraints_ & flags) == flags; }

    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on) { kinematic_ = on; }

    void onCreate() final;
    void onDestroy() final;

  private:
    float mass_ = 1.0f;
    BodyConstraints constraints_ = BodyConstraints::None;
    bool kinematic_ = false;
};

}  // namespace engine
