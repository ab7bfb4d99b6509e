#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Engine.hpp"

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
