/*
 * Keeps the object tree consistent while objects are moved, reordered, switched on or off and
 * destroyed. Each object is owned by one list, its parent's children or its scene's roots, so a
 * move takes the owning pointer out of one list and puts it into another. Changes to the active
 * flag or the parent end in refreshHierarchyState(), which compares the effective state with the
 * stored one and tells the World only about a difference.
 */
#include "engine/core/SceneObject.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

Engine& SceneObject::engine() const {
    return world_.engine();
}

SceneObject::~SceneObject() {
    // Children first, then components, while this object still exists for them to look at.
    children_.clear();
    // Cleared by hand because members are destroyed in reverse order of declaration, which would
    // take the components before the children.
    components_.clear();
}

bool SceneObject::destroying() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->destroying_ || o->destroyRequested_) return true;
    return false;
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("Layer " + std::to_string(layer) + " for '" + name_ + "' is outside 0..31");
        return;
    }
    layer_ = layer;
}

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshHierarchyState();
}

// A root counts as having an active parent once it is in a scene. The parent's stored flag is
// read, not recomputed, so it must be up to date before its children are refreshed. The new value
// is passed to the World and not stored here.
void SceneObject::refreshHierarchyState() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
    bool now = activeSelf_ && parentActive && !destroying_;
    if (now != activeInHierarchy_) world_.objectActivationChanged(*this, now);
}

std::size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A D.
// Too large an index means last.
void SceneObject::setSiblingIndex(std::size_t index) {
    if (!scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    std::size_t from = siblingIndex();
    if (index >= list.size()) index = list.size() - 1;
    if (from == index) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Takes one name per step, and the first match among siblings wins. An empty path gives nullptr,
// and "a/" finds the same child as "a".
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part && !c->destroying_) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

SceneObject& SceneObject::createChild(std::string name) {
    return world_.createObject(std::move(name), this);
}

// Hands ownership to the caller and leaves the child's parent_ unchanged; the caller must set it.
// Returns nullptr if the object is not a child of this one.
std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            auto owned = std::move(*it);
            children_.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_ || newParent == this) return;
    // A cycle would cut the subtree off from its scene and leave its objects owning each other.
    for (SceneObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::error("Cannot move '" + name_ + "' under its own descendant '" + newParent->name_ + "'");
            return;
        }
    }
    if (!scene_) return;
    // Read before parent_ changes, since the matrix is computed through the parent.
    glm::mat4 world = transform_.worldMatrix();

    std::unique_ptr<SceneObject> self;
    if (parent_) {
        self = parent_->detachChild(*this);
    } else {
        auto& roots = scene_->roots_;
        for (auto it = roots.begin(); it != roots.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                roots.erase(it);
                break;
            }
    }
    if (!self) return;

    Scene* newScene = newParent ? newParent->scene_ : scene_;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        newScene->roots_.push_back(std::move(self));
    }
    // The new parent may belong to another scene, so the whole subtree takes over its scene.
    visit([newScene](SceneObject& o) { o.scene_ = newScene; });

    // With the new parent at x = 10 and the object at world x = 12, both unrotated and unscaled,
    // the local x becomes 2. If the matrix cannot be decomposed, the old local values stay.
    if (keepWorldPosition) {
        glm::mat4 local = newParent ? glm::inverse(newParent->transform_.worldMatrix()) * world : world;
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat rotation;
        if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
            transform_.setLocalPosition(translation);
            transform_.setLocalRotation(rotation);
            transform_.setLocalScale(scale);
        }
    }
    transform_.invalidate();
    refreshHierarchyState();
}

// The back pointers are set and the component is in the list before the World hears of it, so it
// can already reach its object and be found there.
void SceneObject::attach(std::unique_ptr<Component> c, std::uint32_t hooks) {
    c->object_ = this;
    c->transform_ = &transform_;
    c->world_ = &world_;
    c->engine_ = &world_.engine();
    c->hooks_ = hooks;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_.componentAttached(ref);
}

}  // namespace engine
