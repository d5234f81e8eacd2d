#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class SphereCollider;
class Transform;
}  // namespace engine

// The flattened death of a fighter under a bowling ball: its body tips forward onto its face in a tenth of a
// second and is left lying flat; its colliders go and it stays where it fell. A flattened player loses the
// match three seconds later, unless it has already ended.
class Death_by_bowlBall : public engine::Component {
  public:
    engine::SceneObject* main = nullptr;
    engine::Transform* graphic = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    engine::SphereCollider* coliderMan = nullptr;
    engine::SphereCollider* coliderBomb = nullptr;
    float xRotMax = 90.0f;
    float fallDawnSpeed = 10.0f;
    bool testFalldawn = false;
    float zMinFloat = 0.1f;
    glm::vec3 deathOffset{0.0f, 0.25f, -0.25f};
    std::vector<engine::SceneObject*> objsToOff;
    bool camshakeAtDown = false;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Bus handlers.
    void BowlBall(engine::SceneObject* killed);
    void GameOver();

    bool fallen() const { return down; }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void StopBody();
    engine::Routine FallDown();
    void CameraShake() const;

    bool down = false;
    bool matchOver = false;
};
