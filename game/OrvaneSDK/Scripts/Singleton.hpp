#pragma once

#include "OrvaneSDK/Scripts/FindOrCreateComponent.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

// The game-side twin of OrvaneSDK::OV_Singleton: the same lookup, but destroying the instance sets
// nothing (Instance then finds or makes another); only Destroy() makes it give none from then on.
template <typename T>
class Singleton : public engine::Component {
  public:
    static T* Instance(engine::Engine& engine) { return SingletonSlot<T>::Of(engine).Get(engine); }
    static bool Exists(engine::Engine& engine) {
        return static_cast<bool>(SingletonSlot<T>::Of(engine).instance);
    }
    void Reset() { SingletonSlot<T>::Of(engine()).instance.reset(); }
    // A plain operation, not the engine's destruction.
    void Destroy() { SingletonSlot<T>::Of(engine())._isQuit = true; }
};
