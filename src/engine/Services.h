#pragma once
#include <typeindex>
#include <unordered_map>

namespace engine {

// Where the application hands the game its platform services (audio, haptics, web...), looked up by type,
// so the engine need not know them and tests can put fakes in their place.
class Services {
public:
    template <class T>
    void Provide(T* service) {
        services_[typeid(T)] = service;
    }
    template <class T>
    T* Find() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> services_;
};

} // namespace engine
