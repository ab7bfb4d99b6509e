#pragma once

#include "OrvaneSDK/Scripts/FindOrCreateComponent.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace OrvaneSDK {

// Base of the layer's managers: one live instance of T per world, found or made on first use. Once
// an instance has been destroyed, Instance gives none for the rest of the world's life, so a manager
// is never made again while the game shuts down. T's object does not survive scene changes unless T
// says so itself.
template <typename T>
class OV_Singleton : public engine::Component {
  public:
    static T* Instance(engine::Engine& engine) { return SingletonSlot<T>::Of(engine).Get(engine); }
    static bool Exists(engine::Engine& engine) {
        return static_cast<bool>(SingletonSlot<T>::Of(engine).instance);
    }
    void Reset() { SingletonSlot<T>::Of(engine()).instance.reset(); }

    // A derived class that handles its own destruction calls this too.
    void onDestroy() override { SingletonSlot<T>::Of(engine())._isQuit = true; }
};

}  // namespace OrvaneSDK
