#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Engine;
class Scene;
class World;

// A node of a scene: a name, a tag, a physics layer, an active flag, a transform, children in
// order and components. Created through World::createObject or SceneObject::createChild; owned by
// its parent, or by its scene when it is a root.
class SceneObject : public Tracked {
  public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return world_; }
    Engine& engine() const;
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31; other values are refused with a log line

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    // Makes room for this many children, so that moving an object under this one later allocates nothing.
    void reserveChildren(std::size_t count) { children_.reserve(count); }
    SceneObject& child(std::size_t index) const { return *children_.at(index); }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    // Child by name, or a path "a/b/c" of child names.
    SceneObject* findChild(std::string_view path) const;
    // Moves this object under another parent (nullptr: a root of its scene).
    void setParent(SceneObject* parent, bool keepWorldPosition = true);
    SceneObject& createChild(std::string name);

    // True once destruction of this object or an ancestor is due: asked for without a delay (it
    // happens at the end of the frame), or under way. Handlers use it to ignore an object on its way out.
    bool destroying() const;

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), hooksOf<T>());
        return ref;
    }

    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // The first component of type T for which `pred` holds, without building a list.
    template <typename T, typename Pred>
    T* findComponent(Pred&& pred) const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && pred(*t)) return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // This object first, then its descendants depth first.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }

    template <typename T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Visits this object and every descendant, depth first.
    template <typename F>
    void visit(F&& f) {
        f(*this);
        for (std::size_t i = 0; i < children_.size(); ++i)
            children_[i]->visit(f);
    }

  private:
    friend class World;
    friend class Scene;

    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_)
            ch->collectInChildren<T>(out, includeInactive);
    }

    void attach(std::unique_ptr<Component> c, std::uint32_t hooks);
    void refreshHierarchyState();
    std::unique_ptr<SceneObject> detachChild(SceneObject& child);

    World& world_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until placed in a scene
    bool destroying_ = false;         // destruction under way (notifications sent or being sent)
    bool destroyRequested_ = false;   // destroy() without a delay, done at the end of the frame
    Transform transform_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
