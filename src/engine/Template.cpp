/*
 * Runs a template's factory between the scene's BeginBuild and EndBuild, keeping the two calls
 * paired even when the factory throws.
 */
#include "engine/Template.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

GameObject& Template::Instantiate(GameObject& parent) const {
    if (!factory_) throw std::logic_error("empty template instantiated under " + parent.Path());
    Scene& scene = parent.GetScene();
    scene.BeginBuild();
    GameObject* made = nullptr;
    try {
        made = &factory_(parent);
    } catch (...) {
        // No finished copy exists here, so the parent is passed instead.
        scene.EndBuild(parent);
        throw;
    }
    scene.EndBuild(*made);
    return *made;
}

} // namespace engine
