#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/data/PreparedTree.h"

namespace engine {

class Scene;
class SceneObject;

// A reusable object tree from templates/<Name>.json, parsed and checked once. Every copy gets its own
// objects and components; references inside the template point into the copy, references to assets and
// templates stay shared.
class Template {
  public:
    explicit Template(std::string name) : name_(std::move(name)) {}
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& name() const { return name_; }
    // False while the file is still being loaded, or when it failed.
    bool ready() const { return ready_; }
    const PreparedTree& tree() const { return tree_; }

    // A copy with the template's own local pose, under `parent` or at the top of the scene. It is woken and
    // enabled before this returns; its first frames come at the scene's next first-frame pass.
    SceneObject& Instantiate(Scene& scene, SceneObject* parent = nullptr) const;
    // The same, placed at a world position and rotation.
    SceneObject& Instantiate(Scene& scene, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr) const;

  private:
    friend class AssetDatabase;

    SceneObject& Create(Scene& scene, SceneObject* parent) const;

    std::string name_;
    PreparedTree tree_;
    bool ready_ = false;
};

}  // namespace engine
