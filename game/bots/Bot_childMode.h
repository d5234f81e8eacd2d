#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Template;
class Transform;
}  // namespace engine

class AudioEvent;
class Bot;
class Bot_anims;
class Hitpoints;

// Holds a tied-up child until the player touches it: the child sits roped and small; on the player's touch the
// rope falls, the child stands up and two seconds later it is freed (its bot leaves child mode and the touch
// area goes). Sits on its own object inside the child bot, whose trigger volume is the touch area.
class Bot_childMode : public engine::Component {
  public:
    glm::vec3 size{0.65f, 0.55f, 0.65f};
    Bot* script = nullptr;
    Bot_anims* botAnim = nullptr;
    engine::Transform* graphic = nullptr;
    engine::SceneObject* childFXgreen = nullptr;
    engine::SceneObject* childFXred = nullptr;
    Hitpoints* hps = nullptr;
    engine::SceneObject* deathFX = nullptr;
    engine::SceneObject* ropeModel = nullptr;
    AudioEvent* childResquedSound = nullptr;
    bool spawnTeddy = false;
    const engine::Template* spawnDeathObject = nullptr;
    engine::Transform* spawnTeddyPos = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;
    void OnTriggerEnter(const engine::Collider& other) override;

    // Scheduled by name after the touch: the stand-up, then the release.
    void PlayAnim1SecLater();
    void LeTMePlayAnim1second();
    // The child's death, freed or not: its effect and the object it leaves behind.
    void Death();

    bool rescueStarted() const { return onceTime; }

  protected:
    void OnFirstFrame() override;

  private:
    bool Waiting() const;
    void StartRescue();

    bool onceTime = false;
};
