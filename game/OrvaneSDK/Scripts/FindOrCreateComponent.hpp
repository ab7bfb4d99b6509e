#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Engine.hpp"
#include "engine/core/Handle.hpp"

// T's type name without its namespace ("FirebaseManager" for OrvaneSDK::FirebaseManager).
template <typename T>
std::string ShortTypeName() {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    const std::size_t colons = name.rfind("::", name.find('<'));
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The singleton bases' lookup: the first live T among active objects, else a T on a new scene object
// named after T's type, with only its code defaults.
template <typename T>
T& FindOrCreateComponent(engine::Engine& engine) {
    if (T* found = engine.findFirst<T>()) return *found;
    return engine.createObject(ShortTypeName<T>()).template addComponent<T>();
}

// What would be the static fields of a singleton base, kept per world so test worlds never share
// them: the live instance, and whether lookups have stopped for good.
template <typename T>
struct SingletonSlot {
    engine::Handle<T> instance;
    bool _isQuit = false;

    static SingletonSlot& Of(engine::Engine& engine) { return engine.state<SingletonSlot>(); }
    // The live T, found or made on first use; none once lookups have stopped.
    T* Get(engine::Engine& engine) {
        if (_isQuit) return nullptr;
        if (!instance) instance = &FindOrCreateComponent<T>(engine);
        return instance.get();
    }
};
