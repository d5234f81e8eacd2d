#pragma once

#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Material;
class ParticleSystem;
class SceneObject;
class Template;
class Transform;
}  // namespace engine

// The dust clouds of falling walls and doors, made from the template `VX` on demand and reused: an effect
// whose particles have died out goes back to the queue by itself, so a match holds only as many as ever play
// at once. One per scene.
class WallDeastroyFX_pool : public engine::Component, public engine::SceneSingleton<WallDeastroyFX_pool> {
  public:
    std::vector<engine::SceneObject*> enemiesQueue;                            // ready for reuse, oldest first
    std::unordered_map<const engine::SceneObject*, engine::Transform*> trans;  // lookups only
    std::unordered_map<const engine::SceneObject*, engine::ParticleSystem*> rends;

    void Fields(engine::FieldVisitor& v) override;

    // A dust cloud at `pos`, its particles drawn in `mat` when one is given.
    void CreateFX(glm::vec3 pos, engine::Material* mat);
    // Hides a finished effect and queues it for reuse.
    void ReturnToPool(engine::SceneObject* obj);

    // The effect template, null when none is set.
    const engine::Template* effect() const { return VX; }
    // Effects made so far (queued or playing).
    std::size_t madeCount() const { return trans.size(); }

  protected:
    void OnWake() override;
    void OnFrame() override;

  private:
    engine::SceneObject* Take(glm::vec3 pos);

    engine::Template* VX = nullptr;
    std::vector<engine::SceneObject*> playing_;  // in the order they were shown
};
