#pragma once

#include <cstddef>

#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"
#include "engine/core/WorldScope.hpp"

namespace engine {

// The one live instance of a manager T in each world, used like a static handle
// (`GameManager::instance->...`): reads and resets go to the current world's (see WorldScope),
// setting goes to the world of the component set. Empty in a world that has none, and with no
// world at all.
template <typename T>
class WorldInstance {
  public:
    T* get() const {
        World* world = WorldScope::current();
        return world ? in(*world).get() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    operator Handle<T>() const {
        World* world = WorldScope::current();
        return world ? in(*world) : Handle<T>();
    }

    WorldInstance& operator=(T* target) {
        if (target)
            in(static_cast<const Component*>(target)->world()) = target;
        else
            reset();
        return *this;
    }
    WorldInstance& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    void reset() {
        if (World* world = WorldScope::current()) in(*world).reset();
    }

    // The instance of one given world.
    static Handle<T>& in(World& world) { return world.state<Slot>().handle; }

  private:
    struct Slot {
        Handle<T> handle;
    };
};

}  // namespace engine
