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
    static T* Instance(engine::Engine& engine) {
        Statics& s = engine.state<Statics>();
        if (s._isQuit) return nullptr;
        if (!s.instance) s.instance = &FindOrCreateComponent<T>(engine);
        return s.instance.get();
    }
    static bool Exists(engine::Engine& engine) { return static_cast<bool>(engine.state<Statics>().instance); }
    void Reset() { engine().template state<Statics>().instance.reset(); }
    // A plain operation, not the engine's destruction.
    void Destroy() { engine().template state<Statics>()._isQuit = true; }

  private:
    struct Statics {
        engine::Handle<T> instance;
        bool _isQuit = false;
    };
};
