/*
 * Runs the life of scene objects and their components, from attachment to destruction, and the
 * passes that call component handlers. An attached component joins the lists its hook bits ask
 * for; makeLive creates and enables it and queues it for runStarts, and only then do the forHook
 * passes reach it. A hold counter delays creation while a template or scene is being built, and a
 * pass counter keeps list entries in place during a walk. Destroy requests wait in a queue for
 * runDestructions, while unloading a scene destroys its objects directly. Handlers can re-enter
 * this code, so state flags are set before the handler they guard.
 */
#include "engine/core/World.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/WorldScope.hpp"

namespace engine {

World::World(Engine& self, std::uint64_t seed)
    : engine_(self), routines_(clock_), random_(seed), trace_(std::make_unique<Trace>()) {
    // Kept outside scenes_, so unloadAllScenes and sceneByBuildIndex never reach it.
    persistent_ = std::make_unique<Scene>(-1, "Persistent");
    persistent_->loaded_ = true;
    WorldScope::worldMade(*this);
}

World::~World() {
    // Must come before worldGone: the destroy handlers still need the world registered and its
    // members alive.
    destroyAllObjects();
    WorldScope::worldGone(*this);
}

std::size_t World::newSlot() {
    // Numbers types, not worlds: a type has the same slot in every world.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void World::missingSystem(const char* typeName) {
    int status = 0;
    // With a null buffer the result is allocated with malloc, hence the free below. On failure it
    // is null, so the raw type name is logged and free does nothing.
    char* readable = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    Log::error(std::string("This world has no subsystem of type ") + (status == 0 ? readable : typeName));
    std::free(readable);
    std::abort();
}

void World::destroyAllObjects() {
    // Makes this the current world for the handlers run below, so WorldInstance and the log
    // resolve to it even if another world was entered last. The previous one comes back when the
    // scope ends.
    const WorldScope scope(*this);
    unloadAllScenes();
    // The count is read again each time, so the loop does not rely on how many roots a destroy
    // handler leaves behind.
    while (persistent_->rootCount() > 0)
        destroyNow(persistent_->root(persistent_->rootCount() - 1));
}

// ---------------------------------------------------------------- objects

SceneObject& World::placeNewRoot(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject& ref = *object;
    if (parent) {
        ref.parent_ = parent;
        ref.scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
    } else {
        // A scene being filled takes precedence over the active one, so a scene can be built
        // without first becoming active.
        Scene* target = building_ ? building_ : active_;
        // With neither, for example after the last scene was unloaded, a root still needs an
        // owner, so an already loaded scene is made for it and becomes active.
        if (!target) {
            scenes_.push_back(std::make_unique<Scene>(-1, "Untitled"));
            target = scenes_.back().get();
            target->loaded_ = true;
            active_ = target;
        }
        ref.scene_ = target;
        target->roots_.push_back(std::move(object));
    }
    ref.refreshHierarchyState();
    return ref;
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    return placeNewRoot(std::make_unique<SceneObject>(*this, std::move(name)), parent);
}

SceneObject& World::instantiate(const Template& tmpl, SceneObject* parent) {
    // The hold lets build attach everything before any onCreate runs, so handlers find the whole
    // object. Holds nest: an instantiate inside build raises hold_ from 1 to 2, and its endHold
    // only lowers it to 1.
    beginHold();
    SceneObject& root = createObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    endHold();
    return root;
}

SceneObject& World::instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                                SceneObject* parent) {
    beginHold();
    SceneObject& root = createObject(tmpl.name, parent);
    // Placed before build runs, so build and the creation handlers already see the requested
    // position and rotation.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    if (tmpl.build) tmpl.build(root);
    endHold();
    return root;
}

void World::endHold() {
    const WorldScope scope(*this);
    if (--hold_ > 0) return;
    // Creation notifications of everything built while held, in the order it was attached.
    // Taken out first: a nested instantiate in one of these handlers releases only its own batch.
    const std::vector<Handle<Component>> batch = std::exchange(heldCreates_, {});
    for (const Handle<Component>& h : batch) {
        Component* c = h.get();
        // A component can be in the batch twice, if its object was switched off and on during the
        // hold; the flags in makeLive turn the second visit into nothing. One whose object is
        // inactive is left for activateTree.
        if (c && !c->destroying_ && c->object().activeInHierarchy()) makeLive(*c);
    }
}

void World::destroy(SceneObject& object, float delay) {
    // The flag is set at once, but the object stays until runDestructions takes the entry. A
    // negative delay counts as zero; at time 10 a delay of 2.5 gives a due time of 12.5.
    if (delay <= 0) object.destroyRequested_ = true;
    destroyQueue_.push_back({Handle<SceneObject>(object), {}, clock_.time() + std::max(0.0f, delay)});
}

void World::destroy(Component& component, float delay) {
    if (delay <= 0) component.destroyRequested_ = true;
    destroyQueue_.push_back({{}, Handle<Component>(component), clock_.time() + std::max(0.0f, delay)});
}

void World::keepAcrossScenes(SceneObject& object) {
    if (object.parent()) {
        Log::warning("keepAcrossScenes: '" + object.name() +
                     "' is not a root object; its root is kept instead");
        SceneObject* root = &object;
        while (root->parent())
            root = root->parent();
        keepAcrossScenes(*root);
        return;
    }
    Scene* from = object.scene();
    if (!from || from == persistent_.get()) return;
    auto& roots = from->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == &object) {
            // Only ownership moves; the object keeps its address, so pointers and handles to it
            // stay valid.
            persistent_->roots_.push_back(std::move(*it));
            roots.erase(it);
            break;
        }
    }
    Scene* to = persistent_.get();
    // The whole subtree needs the new scene: destroyNow finds a root's owning list through scene_,
    // and placeNewRoot copies it to new children.
    object.visit([to](SceneObject& o) { o.scene_ = to; });
}

// Depth first; false once f has asked to stop. A plain recursive function, not a std::function
// over a capturing lambda, so that a walk (findByName on every pause) allocates nothing.
bool World::walkObjects(const std::vector<std::unique_ptr<SceneObject>>& objects,
                        const std::function<bool(SceneObject&)>& f) {
    // By index: f may add objects while the walk goes on.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject& o = *objects[i];
        // Skips the whole subtree, so searches do not return objects whose destruction has begun.
        if (o.destroying_) continue;
        if (!f(o) || !walkObjects(o.children_, f)) return false;
    }
    return true;
}

void World::forEachObject(const std::function<bool(SceneObject&)>& f) const {
    for (const auto& s : scenes_)
        if (!walkObjects(s->roots_, f)) return;
    walkObjects(persistent_->roots_, f);
}

SceneObject* World::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) found = &o;
        // Returning false ends the walk at the first match. Loaded scenes are searched in the
        // order they were opened and the persistent scene last, which decides between objects
        // sharing a tag.
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
        return true;
    });
    return out;
}

SceneObject* World::findByName(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}

// ---------------------------------------------------------------- lifecycle

void World::componentAttached(Component& c) {
    const WorldScope scope(*this);
    // Listed once at attachment, even if inactive or disabled; the passes filter by state, so
    // switching a component on or off leaves the lists alone. One with several hook bits is in
    // several lists.
    if (c.hooks_ & kHookFrame) frameList_.items.push_back(&c);
    if (c.hooks_ & kHookAfterFrame) afterFrameList_.items.push_back(&c);
    if (c.hooks_ & kHookFixedStep) fixedList_.items.push_back(&c);
    if (c.hooks_ & kHookFocus) focusList_.items.push_back(&c);
    if (c.hooks_ & kHookOverlay) overlayList_.items.push_back(&c);
    if (!c.object().activeInHierarchy()) return;  // created when the object first becomes active
    if (hold_ > 0) {
        heldCreates_.emplace_back(c);
    } else {
        makeLive(c);
    }
}

void World::makeLive(Component& c) {
    // A disabled component on an active object still gets onCreate, once in its life, but not
    // onEnabled.
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    // Checked after onCreate because that handler may have destroyed, disabled or deactivated the
    // component, or already made it live through a nested call.
    if (c.destroying_ || !c.enabled_ || c.live_ || !c.object().activeInHierarchy()) return;
    c.live_ = true;
    c.onEnabled();
    // onEnabled may have switched it off again. startQueued_ prevents a second entry when a
    // component goes off and on before its first frame.
    if (!c.started_ && !c.startQueued_ && c.live_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(c);
    }
}

void World::makeDead(Component& c) {
    if (!c.live_) return;
    // Cleared before the handler, so a nested call cannot send onDisabled twice for one onEnabled.
    c.live_ = false;
    c.onDisabled();
}

void World::setComponentEnabled(Component& c, bool on) {
    const WorldScope scope(*this);
    // On an inactive object there is nothing to notify now; makeLive reads enabled_ when the
    // object is activated. For the same reason enabled_ must already be set when this is called
    // with on.
    if (c.destroying_ || !c.object().activeInHierarchy()) return;
    if (on) {
        if (hold_ > 0 && !c.created_) return;  // the hold's release creates it
        makeLive(c);
    } else {
        makeDead(c);
    }
}

void World::objectActivationChanged(SceneObject& o, bool nowActive) {
    const WorldScope scope(*this);
    if (nowActive) {
        activateTree(o);
    } else {
        deactivateTree(o);
    }
}

void World::activateTree(SceneObject& o) {
    if (o.activeInHierarchy_ || o.destroying_) return;
    // Set before the loop, because makeLive refuses components of inactive objects. An object's
    // own components go live before its children's.
    o.activeInHierarchy_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy_) return;  // a notification switched it off again
        Component& c = *o.components_[i];
        if (hold_ > 0) {
            heldCreates_.emplace_back(c);
        } else {
            makeLive(c);
        }
    }
    // The children as they stand now (a notification may move or destroy them), kept on a stack that
    // the whole walk shares, so switching a tree on allocates nothing once the stack has grown.
    const std::size_t base = treeWalk_.size();
    for (const auto& ch : o.children_)
        treeWalk_.emplace_back(ch.get());
    const std::size_t end = treeWalk_.size();
    // By index, since nested walks may grow the stack and move its storage. A child that was moved
    // to another parent or switched off itself is passed over.
    for (std::size_t i = base; i < end && o.activeInHierarchy_; ++i) {
        SceneObject* ch = treeWalk_[i].get();
        if (ch && ch->parent_ == &o && ch->activeSelf_) activateTree(*ch);
    }
    // Cuts back only this walk's entries. If children A and B fill slots 0 and 1, activating A
    // starts at base 2 and ends at size 2, so B is still in slot 1.
    treeWalk_.resize(base);
}

void World::deactivateTree(SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        makeDead(c);
        // Routines stop even for components that were already disabled. Delayed calls survive
        // deactivation; only tearDown cancels them.
        routines_.stopAll(c);
    }
    const std::size_t base = treeWalk_.size();
    for (const auto& ch : o.children_)
        treeWalk_.emplace_back(ch.get());
    const std::size_t end = treeWalk_.size();
    for (std::size_t i = base; i < end; ++i)
        if (SceneObject* ch = treeWalk_[i].get(); ch && ch->parent_ == &o) deactivateTree(*ch);
    treeWalk_.resize(base);
}

template <typename F>
void World::forHook(HookList& list, F&& call) {
    const WorldScope scope(*this);
    // The size is fixed up front, so a component attached by a handler waits for a later pass.
    // Indexing stays valid when that attachment reallocates the list.
    const std::size_t n = list.items.size();
    ++hookPass_;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (c && c->live_ && c->started_ && !c->destroying_) call(*c);
    }
    // Passes can nest; only the outermost may erase entries, or the outer index would skip
    // components.
    if (--hookPass_ == 0) compactHookLists();
}

void World::runStarts() {
    const WorldScope scope(*this);
    // Starts may make more components live; they start in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        // Cleared even if the component is not live now, so makeLive can queue it again when it is
        // next enabled.
        c->startQueued_ = false;
        if (c->live_ && !c->started_ && !c->destroying_) {
            c->started_ = true;
            c->onFirstFrame();
        }
    }
    startQueue_.clear();
}

// ---------------------------------------------------------------- destruction

void World::notifyDestroyTree(SceneObject& o) {
    // Set before any handler runs, so a nested destroyNow on this object returns at once.
    o.destroying_ = true;
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        notifyDestroyTree(*o.children_[i]);
    // Children are torn down before their parent's components. The size is read each time, so
    // components added by a destroy handler are torn down too.
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        tearDown(*o.components_[i]);
    // Children made by the destroy handlers above go with their parent.
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        if (!o.children_[i]->destroying_) notifyDestroyTree(*o.children_[i]);
    // Cleared last, unlike in deactivateTree, so the disable and destroy handlers still see the
    // object as active if it was.
    o.activeInHierarchy_ = false;
}

void World::destroyNow(SceneObject& o) {
    if (o.destroying_) return;
    notifyDestroyTree(o);
    // Handles expire only after every handler in the tree has run, so handlers can still reach one
    // another through them.
    o.visit([](SceneObject& x) {
        x.expire();
        for (auto& c : x.components_)
            c->expire();
    });
    // The lists hold raw pointers and compaction reads destroying_ through them, so this must
    // happen before the memory is freed.
    compactHookLists();
    // Takes the object out of its parent or scene first, so its destructor runs when no list there
    // still holds it.
    std::unique_ptr<SceneObject> owned;
    if (o.parent_) {
        owned = o.parent_->detachChild(o);
    } else if (o.scene_) {
        auto& roots = o.scene_->roots_;
        for (auto it = roots.begin(); it != roots.end(); ++it)
            if (it->get() == &o) {
                owned = std::move(*it);
                roots.erase(it);
                break;
            }
    }
    owned.reset();
}

void World::tearDown(Component& c) {
    if (c.destroying_) return;
    // Before destroying_ is set, so onDisabled comes ahead of onDestroy. Stopping routines and
    // delayed calls afterwards also catches those begun in onDisabled.
    makeDead(c);
    c.destroying_ = true;
    routines_.stopAll(c);
    delayedCalls_.cancelAll(c);
    // A component whose object was never active got no onCreate, so it gets no onDestroy either.
    if (c.created_) c.onDestroy();
}

void World::destroyComponentNow(Component& c) {
    if (c.destroying_) return;
    tearDown(c);
    c.expire();
    compactHookLists();
    auto& list = c.object().components_;
    // Frees the component, so c must not be used after this.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }),
               list.end());
}

void World::compactHookLists() {
    for (HookList* l : {&frameList_, &afterFrameList_, &fixedList_, &focusList_, &overlayList_}) {
        if (hookPass_ > 0) {  // a pass is walking the lists: blank the entries, erase them afterwards
            for (Component*& c : l->items)
                if (c && c->destroying_) c = nullptr;
            continue;
        }
        // Keeps the order of what remains: A, null, B becomes A, B.
        std::erase_if(l->items, [](Component* c) { return !c || c->destroying_; });
    }
}

void World::runDestructions(bool all) {
    const WorldScope scope(*this);
    // Destroy handlers may ask for more destruction; those due now happen in this same pass.
    for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
        bool any = false;
        for (std::size_t i = 0; i < destroyQueue_.size();) {
            PendingDestroy& d = destroyQueue_[i];
            if (!all && !clock_.gameTimeReached(d.due)) {
                ++i;
                continue;
            }
            // Moved out and erased before any handler runs, since a handler may queue more and
            // reallocate the vector under d. The index stays put after an erase: with A due, B
            // later and C due, A goes at 0, B is passed at 0, C goes at 1.
            PendingDestroy now = std::move(d);
            destroyQueue_.erase(destroyQueue_.begin() + static_cast<std::ptrdiff_t>(i));
            if (SceneObject* o = now.object.get()) {
                destroyNow(*o);
                any = true;
            } else if (Component* c = now.component.get()) {
                destroyComponentNow(*c);
                any = true;
            }
        }
        // Nothing was destroyed, so what is left is not due yet. The limit of 16 passes bounds
        // handlers that keep asking for more.
        if (!any) break;
    }
}

// ---------------------------------------------------------------- scenes

Scene& World::openScene(int buildIndex, std::string name, LoadMode mode) {
    if (mode == LoadMode::Single) unloadAllScenes();
    scenes_.push_back(std::make_unique<Scene>(buildIndex, std::move(name)));
    Scene& scene = *scenes_.back();
    // In the other mode the new scene becomes active only when no scene is.
    if (mode == LoadMode::Single || !active_) active_ = &scene;
    return scene;
}

void World::fillScene(Scene& scene, const std::function<void()>& build) {
    Scene* previous = building_;
    building_ = &scene;
    beginHold();
    build();
    // Set before endHold, so creation handlers see a loaded scene that setActiveScene accepts.
    // building_ is restored first too, so roots made by those handlers no longer go into this
    // scene by default.
    scene.loaded_ = true;
    building_ = previous;
    endHold();
}

void World::unloadAllScenes() {
    while (!scenes_.empty())
        unloadScene(*scenes_.back());
}

void World::unloadScene(Scene& scene) {
    while (scene.rootCount() > 0)
        destroyNow(scene.root(scene.rootCount() - 1));
    // Left set until the roots are gone, so a root that a destroy handler adds to this active
    // scene is caught by the loop above. It must be cleared before the erase frees the scene.
    if (active_ == &scene) active_ = nullptr;
    scenes_.erase(
        std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; }),
        scenes_.end());
    // Falls back to the scene opened earliest: with A, B and C open and C active, unloading C
    // makes A active.
    if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
}

bool World::setActiveScene(Scene& scene) {
    // Refusing the persistent scene keeps ordinary new roots from landing where no scene unload
    // would remove them.
    if (!scene.loaded_ || &scene == persistent_.get()) return false;
    active_ = &scene;
    return true;
}

Scene* World::sceneByBuildIndex(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

// ---------------------------------------------------------------- the frame's passes

void World::runFocusHandlers(bool focused) {
    // Not forHook: focus reaches disabled and not yet started components too. The pass counter
    // still keeps a handler's destruction from compacting the list under this walk.
    const std::size_t n = focusList_.items.size();
    ++hookPass_;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = focusList_.items[i];
        // Requiring created_ keeps onFocus from arriving before onCreate has begun.
        if (c && c->created_ && !c->destroying_ && c->object().activeInHierarchy()) c->onFocus(focused);
    }
    if (--hookPass_ == 0) compactHookLists();
}

void World::runFixedStepHandlers() {
    forHook(fixedList_, [](Component& c) { c.onFixedStep(); });
}

void World::runFrameHandlers() {
    forHook(frameList_, [](Component& c) { c.onFrame(); });
}

void World::runAfterFrameHandlers() {
    forHook(afterFrameList_, [](Component& c) { c.onAfterFrame(); });
}

void World::runOverlayHandlers(Overlay& overlay) {
    // Capturing by reference is enough, because forHook calls the lambda only during this pass and
    // does not store it.
    forHook(overlayList_, [&overlay](Component& c) { c.onOverlay(overlay); });
}

}  // namespace engine
