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
    static T* Instance(engine::Engine& engine) {
        Statics& s = engine.state<Statics>();
        if (s._isQuit) return nullptr;
        if (!s.instance) s.instance = &FindOrCreateComponent<T>(engine);
        return s.instance.get();
    }
    static bool Exists(engine::Engine& engine) { return static_cast<bool>(engine.state<Statics>().instance); }
    void Reset() { engine().template state<Statics>().instance.reset(); }

    // A derived class that handles its own destruction calls this too.
    void onDestroy() override { engine().template state<Statics>()._isQuit = true; }

  private:
    // Per world, per T: what would be static fields of T.
    struct Statics {
        engine::Handle<T> instance;
        bool _isQuit = false;
    };
};

}  // namespace OrvaneSDK
