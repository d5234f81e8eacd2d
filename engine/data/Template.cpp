#include "engine/data/Template.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

SceneObject& Template::Create(Scene& scene, SceneObject* parent) const {
    if (!ready_) throw std::logic_error("template \"" + name_ + "\" did not load and cannot be instantiated");
    return *tree_.Create(scene, parent).front();
}

SceneObject& Template::Instantiate(Scene& scene, SceneObject* parent) const {
    SceneObject& root = Create(scene, parent);
    scene.Commit(root);
    return root;
}

SceneObject& Template::Instantiate(Scene& scene, const glm::vec3& position, const glm::quat& rotation,
                                   SceneObject* parent) const {
    SceneObject& root = Create(scene, parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    scene.Commit(root);
    return root;
}

}  // namespace engine
