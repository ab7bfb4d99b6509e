#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.hpp"
#include "engine/physics/OrientedBox.hpp"

namespace engine {

class Collider;
class RigidBody;
class CharacterJoint;
class SceneObject;
class Component;

// Contact detection among colliders, once per fixed step, right after the fixed-step handlers.
//
// - A collider takes part while it is live (enabled, object active). A pair counts only when at least
//   one collider belongs to a rigid body, the two do not belong to the same body, and their bodies are
//   not tied by a character joint that leaves collision off.
// - Colliders touch when their world boxes of this step overlap (separating-axis test; touching faces
//   count). A broad phase sweeps world bounds along the axis where the colliders spread most.
// - Touching pairs are kept between steps: a pair that starts touching gets one begin, a pair that
//   stops gets one end. A pair with a trigger is a contact (onContactBegin / onContactEnd); two solid
//   colliders are a collision (onCollisionBegin). Components have no collision-end hook, so a solid
//   pair that separates is just forgotten, and begins again when it touches again.
// - A collider that stops taking part (disabled, object deactivated or destroyed, trigger flag changed)
//   drops its pairs without an end: its own object's handlers could not hear it anyway (a collected
//   coin, a passed section), and the other side hears a fresh begin once it is back and touching.
// - Notifications follow the whole step's detection: all ends, then all begins, each in the order the
//   pair's colliders were created. Each goes to every created component, enabled or not, of the
//   collider's object and, when different, of its rigid body's object, as long as that object is
//   active and not on its way out (SceneObject::destroying): the older collider's side first, then
//   the other side.
// - Handlers may move, disable, deactivate or destroy anything. A notification whose collider stopped
//   taking part after detection is dropped; one whose collider is destroyed while it is being handed
//   out stops there.
class Physics {
  public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Detects contacts of this fixed step and dispatches begin/end notifications.
    void step();

    // Whether the two colliders were touching at the last step and both still take part.
    bool touching(const Collider& a, const Collider& b) const;
    // Pairs touching at the last step (some may have stopped taking part since).
    std::size_t contactCount() const { return contacts_.size(); }

  private:
    friend class Collider;
    friend class RigidBody;
    friend class CharacterJoint;

    struct PairKey {
        std::uint64_t lo;
        std::uint64_t hi;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Proxy {
        OrientedBox box;
        glm::vec3 lo;
        glm::vec3 hi;
        Collider* collider;
        RigidBody* body;
        std::uint64_t id;
        bool trigger;
    };
    struct Found {
        PairKey key;
        std::uint32_t a;  // proxy of the older collider
        std::uint32_t b;
        OrientedBox::Overlap overlap;  // axis from a towards b
    };
    struct Contact {
        PairKey key;
        Handle<Collider> a;
        Handle<Collider> b;
        Handle<RigidBody> bodyA;
        Handle<RigidBody> bodyB;
        std::uint32_t genA;
        std::uint32_t genB;
        bool trigger;
    };
    enum class EventKind : std::uint8_t { ContactBegin, ContactEnd, CollisionBegin };
    struct Event {
        EventKind kind;
        Contact contact;
        glm::vec3 point{0.0f};
        glm::vec3 axis{0.0f};  // from a towards b
        float depth = 0.0f;
    };

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void addJoint(CharacterJoint& j);
    void removeJoint(CharacterJoint& j);

    void gatherProxies();
    void gatherJoints();
    RigidBody* bodyOf(const SceneObject& o) const;
    bool jointed(const RigidBody* a, const RigidBody* b) const;
    void sortProxies();
    void findPairs();
    void mergeContacts();
    void beginPair(const Found& f);
    void deliver(const Event& e);
    void deliverSide(const Event& e, bool sideA);
    static bool stillTakingPart(const Event& e);

    std::vector<Handle<Collider>> colliders_;  // in creation order
    std::vector<Handle<RigidBody>> bodies_;
    std::vector<Handle<CharacterJoint>> joints_;
    std::uint64_t nextId_ = 0;
    bool bodiesChanged_ = true;
    bool stepping_ = false;

    // Rebuilt every step; kept as members so steps do not allocate.
    std::vector<std::pair<const SceneObject*, RigidBody*>> bodyIndex_;  // sorted by object
    std::vector<std::pair<const RigidBody*, const RigidBody*>> jointPairs_;
    std::vector<Proxy> proxies_;
    std::vector<float> sortKeys_;
    std::vector<std::uint32_t> order_;
    int sweepAxis_ = -1;
    std::vector<Found> found_;
    std::vector<Contact> contacts_;  // touching pairs, sorted by key
    std::vector<Contact> nextContacts_;
    std::vector<Event> events_;
    std::vector<Event> orderedEvents_;           // scratch of the ends-first ordering, kept for its capacity
    std::vector<Handle<Component>> recipients_;  // reused by each delivery
};

}  // namespace engine
