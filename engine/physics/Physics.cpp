/*
 * Finds which colliders touch in each step and tells the components on both sides. A step gathers
 * joint pairs and world-space proxies of the live colliders, sorts the proxies along one axis,
 * sweeps them into touching pairs, merges those with the previous contacts into begin and end
 * events, and delivers the events last. Contacts stay sorted by their pair of collider ids, which
 * both the merge and touching() depend on. Handlers may disable or destroy things during delivery,
 * so handles and generations are checked again before each call.
 */
#include "engine/physics/Physics.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/CharacterJoint.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/RigidBody.hpp"

namespace engine {

namespace {

// Also drops handles whose target is already gone, so dead entries do not pile up.
template <typename T>
void eraseTarget(std::vector<Handle<T>>& list, const T& target) {
    std::erase_if(list, [&](const Handle<T>& h) { return !h || h.get() == &target; });
}

// Pointers of unrelated objects are ordered through std::less, which is a total order.
using BodyPair = std::pair<const RigidBody*, const RigidBody*>;

// Both argument orders give the same pair, so a lookup need not know which body owns the joint.
BodyPair orderedPair(const RigidBody* a, const RigidBody* b) {
    return std::less<const RigidBody*>{}(a, b) ? BodyPair{a, b} : BodyPair{b, a};
}

bool pairLess(const BodyPair& x, const BodyPair& y) {
    const std::less<const RigidBody*> less;
    return less(x.first, y.first) || (x.first == y.first && less(x.second, y.second));
}

bool objectLess(const SceneObject* x, const SceneObject* y) {
    return std::less<const SceneObject*>{}(x, y);
}

}  // namespace

Physics::Physics() {
    // Room for the contacts of a busy scene up front, so that the first touches in play allocate nothing.
    constexpr std::size_t kContacts = 64;
    found_.reserve(kContacts);
    contacts_.reserve(kContacts);
    nextContacts_.reserve(kContacts);
    events_.reserve(kContacts);
    orderedEvents_.reserve(kContacts);
    recipients_.reserve(kContacts);
}

Physics::~Physics() = default;

// ---------------------------------------------------------------- registry

void Physics::addCollider(Collider& c) {
    // Ids rise with each registration, so appending keeps colliders_, and the proxies built from
    // it, in id order. findPairs relies on that to put the lower id first in a key.
    c.id_ = ++nextId_;
    colliders_.emplace_back(c);
}

void Physics::removeCollider(Collider& c) {
    eraseTarget(colliders_, c);
}

void Physics::addBody(RigidBody& b) {
    bodies_.emplace_back(b);
    bodiesChanged_ = true;
}

void Physics::removeBody(RigidBody& b) {
    eraseTarget(bodies_, b);
    // The body index keeps raw pointers; this flag makes gatherProxies rebuild it before it looks
    // up a body.
    bodiesChanged_ = true;
}

void Physics::addJoint(CharacterJoint& j) {
    joints_.emplace_back(j);
}

void Physics::removeJoint(CharacterJoint& j) {
    eraseTarget(joints_, j);
}

// ---------------------------------------------------------------- detection

RigidBody* Physics::bodyOf(const SceneObject& o) const {
    // With no bodies the walk up the parents is spared. Otherwise each level is looked up by
    // binary search, starting at the object itself, so the first hit is the nearest body.
    if (bodyIndex_.empty()) return nullptr;
    for (const SceneObject* p = &o; p; p = p->parent()) {
        auto it = std::lower_bound(
            bodyIndex_.begin(), bodyIndex_.end(), p,
            [](const auto& entry, const SceneObject* key) { return objectLess(entry.first, key); });
        if (it != bodyIndex_.end() && it->first == p) return it->second;
    }
    return nullptr;
}

bool Physics::jointed(const RigidBody* a, const RigidBody* b) const {
    if (jointPairs_.empty()) return false;
    return std::binary_search(jointPairs_.begin(), jointPairs_.end(), orderedPair(a, b), pairLess);
}

void Physics::gatherJoints() {
    jointPairs_.clear();
    for (const auto& h : joints_) {
        const CharacterJoint* j = h.get();
        // The pairs are collected anew every step because a joint's flag, its bodies or its
        // object's active state may change without notice.
        if (!j || j->destroying() || j->enableCollision() || !j->object().activeInHierarchy()) continue;
        const RigidBody* own = j->body();
        const RigidBody* other = j->connectedBody();
        // Two joints between the same bodies leave a duplicate here, which the binary search in
        // jointed() tolerates.
        if (own && other && own != other) jointPairs_.push_back(orderedPair(own, other));
    }
    std::sort(jointPairs_.begin(), jointPairs_.end(), pairLess);
}

void Physics::gatherProxies() {
    if (bodiesChanged_) {
        // The first body created on an object is that object's body.
        bodyIndex_.clear();
        for (const auto& h : bodies_)
            if (RigidBody* r = h.get(); r && !r->destroying()) bodyIndex_.emplace_back(&r->object(), r);
        // The sort must be stable: bodies on one object keep their creation order, and std::unique
        // then leaves the first.
        std::stable_sort(bodyIndex_.begin(), bodyIndex_.end(),
                         [](const auto& x, const auto& y) { return objectLess(x.first, y.first); });
        bodyIndex_.erase(std::unique(bodyIndex_.begin(), bodyIndex_.end(),
                                     [](const auto& x, const auto& y) { return x.first == y.first; }),
                         bodyIndex_.end());
        bodiesChanged_ = false;
    }
    // Proxies hold raw pointers and are done with before the first handler runs; delivery works
    // from the handles in the events.
    proxies_.clear();
    for (const auto& h : colliders_) {
        Collider* c = h.get();
        if (!c || !c->live()) continue;
        Proxy p{c->worldBox(), {}, {}, c, bodyOf(c->object()), c->id_, c->isTrigger()};
        const glm::vec3 e = p.box.extent();
        p.lo = p.box.centre() - e;
        p.hi = p.box.centre() + e;
        // One sum tests all six bounds: an infinity or NaN in it cannot cancel out, as opposite
        // infinities add up to NaN.
        if (!std::isfinite(p.lo.x + p.lo.y + p.lo.z + p.hi.x + p.hi.y + p.hi.z)) {
            // A transform gone to infinity or NaN would touch everything; it sits out until mended.
            if (!c->badShapeReported_)
                Log::warning("Collider on '" + c->name() + "' has a non-finite world box; it takes no part");
            c->badShapeReported_ = true;
            continue;
        }
        // Once the shape is finite again, a later bad one earns a new warning.
        c->badShapeReported_ = false;
        proxies_.push_back(p);
    }
}

void Physics::sortProxies() {
    const std::size_t n = proxies_.size();
    // Sweep along the axis where the colliders spread most, so few bounds overlap on it.
    glm::vec3 mean(0.0f), meanSq(0.0f);
    for (const Proxy& p : proxies_) {
        const glm::vec3 c = (p.lo + p.hi) * 0.5f;
        mean += c;
        meanSq += c * c;
    }
    int axis = 0;
    if (n > 0) {
        const float inv = 1.0f / static_cast<float>(n);
        // Variance as the mean of squares less the square of the mean: two centres at 0 and 4 on
        // an axis give 8 - 4 = 4.
        const glm::vec3 var = meanSq * inv - (mean * inv) * (mean * inv);
        if (var.y > var[axis]) axis = 1;
        if (var.z > var[axis]) axis = 2;
    }
    sortKeys_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        sortKeys_[i] = proxies_[i].lo[axis];

    // With an equal count, order_ still holds each index once, so it is a valid start even if some
    // proxies now stand for other colliders. The insertion sort then only takes longer; the result
    // is sorted all the same.
    if (order_.size() == n && axis == sweepAxis_) {
        // Objects move little between steps: insertion sort of last step's order is nearly linear.
        for (std::size_t i = 1; i < n; ++i) {
            const std::uint32_t v = order_[i];
            const float key = sortKeys_[v];
            std::size_t j = i;
            for (; j > 0 && sortKeys_[order_[j - 1]] > key; --j)
                order_[j] = order_[j - 1];
            order_[j] = v;
        }
    } else {
        order_.resize(n);
        std::iota(order_.begin(), order_.end(), 0u);
        std::sort(order_.begin(), order_.end(),
                  [this](std::uint32_t x, std::uint32_t y) { return sortKeys_[x] < sortKeys_[y]; });
        sweepAxis_ = axis;
    }
}

void Physics::findPairs() {
    found_.clear();
    const int axis = sweepAxis_;
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Proxy& p = proxies_[order_[i]];
        for (std::size_t k = i + 1; k < n; ++k) {
            const Proxy& q = proxies_[order_[k]];
            // The order is by lower bound, so once one box starts beyond the end of `p`, the later
            // ones do too. Equal bounds go on, since touching counts as overlap.
            if (q.lo[axis] > p.hi[axis]) break;
            if (p.body == q.body) continue;  // both without a body, or the same body
            // The cheap test on world bounds comes before the joint lookup and the exact box test,
            // which cost more.
            if (q.lo.x > p.hi.x || p.lo.x > q.hi.x || q.lo.y > p.hi.y || p.lo.y > q.hi.y || q.lo.z > p.hi.z ||
                p.lo.z > q.hi.z)
                continue;
            if (p.body && q.body && jointed(p.body, q.body)) continue;
            // Proxies are in creation order, so the lower index is the older collider.
            const std::uint32_t a = std::min(order_[i], order_[k]);
            const std::uint32_t b = std::max(order_[i], order_[k]);
            if (auto o = proxies_[a].box.overlap(proxies_[b].box))
                found_.push_back({{proxies_[a].id, proxies_[b].id}, a, b, *o});
        }
    }
    // The sweep yields pairs in spatial order, but mergeContacts needs ascending keys. Sorting
    // also makes the order of events independent of the sweep axis.
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
}

void Physics::beginPair(const Found& f) {
    const Proxy& a = proxies_[f.a];
    const Proxy& b = proxies_[f.b];
    // The generations recorded here are what later steps and each handler call compare against.
    // One trigger is enough to make the whole pair a trigger contact.
    Contact c{f.key,
              Handle<Collider>(a.collider),
              Handle<Collider>(b.collider),
              Handle<RigidBody>(a.body),
              Handle<RigidBody>(b.body),
              a.collider->generation_,
              b.collider->generation_,
              a.trigger || b.trigger};
    // The event gets its own copy of the contact, because the original is moved into the list
    // below.
    Event e{c.trigger ? EventKind::ContactBegin : EventKind::CollisionBegin, c};
    if (!c.trigger) {
        // Halfway between each box's point nearest the other's centre: inside the overlap for
        // shallow contacts, which is what handlers place effects at.
        e.point = (a.box.closestPoint(b.box.centre()) + b.box.closestPoint(a.box.centre())) * 0.5f;
        e.axis = f.overlap.axis;
        e.depth = f.overlap.depth;
    }
    nextContacts_.push_back(std::move(c));
    events_.push_back(std::move(e));
}

// Walks two lists sorted by key side by side. A key only in the old list has ended, one only in
// found_ begins, and one in both goes on. Old keys (1,2), (1,5) with found (1,2), (3,4) keep the
// first, end (1,5) and begin (3,4).
void Physics::mergeContacts() {
    nextContacts_.clear();
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        const bool onlyOld = j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key);
        const bool onlyNew = !onlyOld && (i == contacts_.size() || found_[j].key < contacts_[i].key);
        // Only trigger pairs have an end event; a solid pair that parts is dropped without one.
        if (onlyOld) {
            Contact& c = contacts_[i++];
            const Collider* a = c.a.get();
            const Collider* b = c.b.get();
            // An end only for a pair whose colliders both still take part as they did at the begin.
            if (c.trigger && a && b && a->generation_ == c.genA && b->generation_ == c.genB)
                events_.push_back({EventKind::ContactEnd, std::move(c)});
        } else if (onlyNew) {
            beginPair(found_[j++]);
        } else {
            Contact& c = contacts_[i++];
            const Found& f = found_[j++];
            // Equal keys mean the same two colliders in the same order, so side a can be compared
            // with genA and side b with genB.
            if (proxies_[f.a].collider->generation_ == c.genA &&
                proxies_[f.b].collider->generation_ == c.genB) {
                // A contact that goes on keeps the body handles taken at its begin, and its end
                // event will use those.
                nextContacts_.push_back(std::move(c));
            } else {
                beginPair(f);  // one of them stopped taking part in between: a new contact
            }
        }
    }
    // The new contacts are in place before any handler runs, so touching() called from a handler
    // already answers for this step.
    contacts_.swap(nextContacts_);
    // Ends before begins, so leaving one trigger and entering the next in a step reads in that order.
    // (By hand into kept scratch: std::stable_partition takes a heap buffer every step.)
    if (events_.size() < 2) return;
    orderedEvents_.clear();
    // Two passes keep the key order within the ends and within the begins.
    for (Event& e : events_)
        if (e.kind == EventKind::ContactEnd) orderedEvents_.push_back(std::move(e));
    for (Event& e : events_)
        if (e.kind != EventKind::ContactEnd) orderedEvents_.push_back(std::move(e));
    events_.swap(orderedEvents_);
}

// ---------------------------------------------------------------- dispatch

void Physics::deliverSide(const Event& e, bool sideA) {
    // Tells one side of the pair: first the components on the collider's own object, then those on
    // its body's object when that is a different one.
    const Handle<Collider>& self = sideA ? e.contact.a : e.contact.b;
    const Handle<Collider>& other = sideA ? e.contact.b : e.contact.a;
    const Handle<RigidBody>& otherBody = sideA ? e.contact.bodyB : e.contact.bodyA;
    const Collider* first = self.get();
    if (!first) return;
    // Held as handles because a handler on the first object may destroy the second. The second
    // stays empty when there is no body or it shares the collider's object.
    Handle<SceneObject> targets[2];
    targets[0] = &first->object();
    if (RigidBody* body = (sideA ? e.contact.bodyA : e.contact.bodyB).get();
        body && &body->object() != targets[0])
        targets[1] = &body->object();

    for (const Handle<SceneObject>& target : targets) {
        SceneObject* o = target.get();
        if (!o || !o->activeInHierarchy()) continue;
        // A snapshot: components added by a handler do not hear this contact.
        recipients_.clear();
        for (const auto& c : o->components())
            recipients_.emplace_back(c.get());
        for (const Handle<Component>& h : recipients_) {
            if (!stillTakingPart(e)) return;  // an earlier handler switched a collider off
            // Neither collider is null here, as stillTakingPart has just tested both handles.
            Collider* s = self.get();
            Collider* x = other.get();
            Component* c = h.get();
            // An earlier handler may have destroyed this component or deactivated its object since
            // the snapshot.
            if (!c || !c->created() || c->destroying() || !c->object().activeInHierarchy()) continue;
            switch (e.kind) {
                case EventKind::ContactBegin:
                    c->onContactBegin(*x);
                    break;
                case EventKind::ContactEnd:
                    c->onContactEnd(*x);
                    break;
                case EventKind::CollisionBegin: {
                    // The axis points from side A to side B, while the normal is the way the
                    // hearing side moves to separate, so A gets it reversed. With B to the right
                    // of A, A hears (-1,0,0) and B hears (1,0,0).
                    const Collision record{
                        *x, x->object(), otherBody.get(), *s, e.point, sideA ? -e.axis : e.axis, e.depth};
                    c->onCollisionBegin(record);
                    break;
                }
            }
        }
    }
}

bool Physics::stillTakingPart(const Event& e) {
    const Collider* a = e.contact.a.get();
    const Collider* b = e.contact.b.get();
    return a && b && a->generation_ == e.contact.genA && b->generation_ == e.contact.genB;
}

void Physics::deliver(const Event& e) {
    // A handler of an earlier event may have voided this one. The second check is needed because
    // side A's handlers run in between, so B may hear nothing of a contact that A was told about.
    if (!stillTakingPart(e)) return;
    deliverSide(e, true);
    if (stillTakingPart(e)) deliverSide(e, false);
}

// ---------------------------------------------------------------- step

void Physics::step() {
    // A nested step would refill events_ and recipients_ while the outer one is still walking
    // them.
    if (stepping_) {
        Log::error("Physics::step was called from a contact handler; the nested step is skipped");
        return;
    }
    stepping_ = true;
    // Clears the flag even when a handler throws; otherwise later steps would be taken for nested
    // ones and skipped.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{stepping_};

    gatherJoints();
    gatherProxies();
    sortProxies();
    findPairs();
    mergeContacts();
    // A collider created by a handler only joins colliders_ here and is first examined in the next
    // step.
    for (std::size_t i = 0; i < events_.size(); ++i)
        deliver(events_[i]);
    events_.clear();
}

// Answers from the last merged contacts, with the arguments in either order. A collider disabled
// or switched between solid and trigger since then no longer matches its recorded generation, so
// the pair reads as not touching until a later step finds it again.
bool Physics::touching(const Collider& a, const Collider& b) const {
    const PairKey key{std::min(a.id_, b.id_), std::max(a.id_, b.id_)};
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, const PairKey& k) { return c.key < k; });
    if (it == contacts_.end() || it->key != key) return false;
    const Collider* x = it->a.get();
    const Collider* y = it->b.get();
    return x && y && x->generation_ == it->genA && y->generation_ == it->genB;
}

}  // namespace engine
