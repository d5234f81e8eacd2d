#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshRenderer;
class NavAgent;
class RigidBody;
class SceneObject;
class SphereCollider;
class Transform;
}  // namespace engine

class Hitpoints;
class stickmanDeath_parts;

// A bot's death by damage: the death effect, the loose body pieces, and either removal at once or a slide
// away from `from`, spinning and tilting, for `killTime` seconds before the bot is removed.
class Bot_death : public engine::Component {
  public:
    bool pushAway = false;
    bool useDeathParts = false;
    float speed = 0.0f;
    float killTime = 5.0f;
    float rotSpd = 10.0f;
    float xAngleMax = -90.0f;
    float xSpd = -90.0f;
    glm::vec3 from{0.0f};
    Hitpoints* hps = nullptr;
    engine::SceneObject* FX = nullptr;
    engine::SceneObject* FX_trail = nullptr;
    engine::SceneObject* main = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    stickmanDeath_parts* deathParts = nullptr;
    engine::Transform* graphic = nullptr;
    engine::SphereCollider* coll = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::RigidBody* rb = nullptr;
    engine::Transform* grahpic = nullptr;
    glm::vec3 dir{0.0f};
    engine::SceneObject* FOV = nullptr;
    bool xRotLimited = false;

    void Fields(engine::FieldVisitor& v) override;

    // Handler of the hit points' OnDeath.
    void Death();

  protected:
    void OnFirstFrame() override;

  private:
    void ShowEffects();
    engine::Routine PushAway();
    void LetGo();
    // Tilts `grahpic` by this frame's share; `progress` counts the tilt done so far.
    void Tilt(float& tilt, float& progress, float dt);

    bool dead = false;
};
