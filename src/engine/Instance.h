#pragma once
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/Engine.h"

namespace engine {

// The shared instance of a manager class in the loaded scene ("CoinManager::Instance()"). Registrations live
// in the scene, so a new scene starts with none; asking for one that is not there is a failure of the asking
// operation, which the engine's failure boundary catches.
template <class T>
T& InstanceOf() {
    Scene* scene = Engine::Current().ActiveScene();
    T* found = scene ? scene->GetInstance<T>() : nullptr;
    if (!found) throw std::logic_error(std::string("no shared instance of ") + typeid(T).name() + " in the scene");
    return *found;
}

// The same, or nothing: for callers that may run before the instance exists.
template <class T>
T* FindInstanceOf() {
    if (!Engine::HasCurrent()) return nullptr;
    Scene* scene = Engine::Current().ActiveScene();
    return scene ? scene->GetInstance<T>() : nullptr;
}

} // namespace engine
