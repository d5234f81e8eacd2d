#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

// The camera rig on the main camera. The holder (`camHolder`, the camera's parent) chases the target by a
// fixed fraction of the remaining way each frame; the camera itself narrows its view when the match starts,
// widens and pushes along each throw, and at game over either closes in on the top scorer or, on a boss
// level, widens. Every effect is paced by the scaled frame time; the follow step is not.
class CameraFollow : public engine::Component {
  public:
    engine::Transform* target = nullptr;
    engine::Transform* camHolder = nullptr;
    float FOVspeed = 30.0f;
    float FOVmin = 70.0f;
    float FOVminGameOVer = 30.0f;
    float fovFarLittle = 5.0f;
    float fovFarSpeed = 5.0f;
    float movDistB = 2.0f;
    float movSpdB = 2.0f;
    bool moveToWinner = true;
    bool followJelly = false;
    bool followJellyAtTeleportOnly = false;
    bool lookAt = false;
    bool returnToBasePosition = false;
    float smoothSpeed = 1.0f;
    glm::vec3 ofsetZ{0.0f};
    glm::vec3 ofsetYlast{0.0f};
    float teleportDelay = 0.7f;
    float teleportSpeed = 1.0f;
    float teleportSpeedCur = 1.0f;
    float tpSpdInc = 0.0f;
    float teleportDistanceTriger = 2.0f;
    float FOB_boss_ajust = 0.0f;
    float dropDownspeed = 0.0f;
    float moveSpd = 0.0f;
    float dist = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Starts the narrowing of the view at the match start.
    void StartFOV();

    // Bus handlers.
    void Lose();
    void GameOverEvent();
    void LevelBoss(engine::SceneObject* obj);
    void CamFarLittle();
    void CamOffsetToBombDirection(glm::vec3 dir);

    // Drops the five bus handlers.
    void UnSubscribe();
    // Game-over follow-up, one second after game over: slower following and the close-up.
    void DelayChangeTarget();

    // Operations the rig offers that no match flow calls.
    // Lowers the holder by `distance` at `dropDownspeed`; `from` is not used.
    void DropDownFloor(float from, float distance);
    void Jelly_selected(engine::SceneObject* obj);
    // Follows the arena's first platform and makes it the platform returnBasePos heads for.
    void SetupFirstPlatform();

    // The rig's routines; each runs its first step inside the StartRoutine call that starts it.
    engine::Routine chanegFOV();
    engine::Routine FOVfarLITTLE();
    engine::Routine CamInBombDir(glm::vec3 dir);
    engine::Routine changeFOVgameover();
    engine::Routine changeRotX();
    engine::Routine changeYsize();
    engine::Routine justMoveAwayALittile();
    engine::Routine dropDownCamera(float distance);
    engine::Routine returnBasePos();
    engine::Routine teleprotSpdCurInc();
    engine::Routine teleprotSpdCurInc_2();
    engine::Routine teleprotSpdCurDec_2();

    // Read-only views of the private state.
    const glm::vec3& GetOffset() const { return offset; }
    const glm::vec3& GetBasePos() const { return basePos; }
    engine::Camera* GetCam() const { return cam; }
    bool IsBoss() const { return boss; }
    bool IsPlayerDead() const { return PlayerIsDead; }
    bool IsSpdIncWork() const { return spdIncWork; }
    bool IsSpdDecWork() const { return spdDecWork; }
    engine::Transform* GetTargetPlatform() const { return targetPlatform; }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void Subscribe();
    void Follow();
    float deltaTime() const;
    // Moves the camera's field of view by `speed` degrees per second in `direction` (-1 narrower, +1 wider)
    // while it has not passed `limit`; the value is read once at the start and written every frame.
    engine::Routine RampFOV(float limit, float speed, float direction);
    // Applies steps of `rate` x frame time until `amount` is covered, then takes them back the same way, with
    // a last correction so that exactly nothing is left applied. The turn happens within one frame.
    engine::Routine OutAndBack(float amount, float rate, std::function<void(float)> apply);
    // Applies steps of `rate` x frame time, one per frame, until their sum reaches `limit` (at least one
    // step).
    engine::Routine StepUntil(float rate, float limit, std::function<void(float)> apply);
    // Ramps moveSpd at tpSpdInc / 500 per second in `direction` until it passes `goal`, then sets it to
    // `goal`; `working` is set meanwhile.
    engine::Routine RampMoveSpd(float goal, float direction, bool& working);

    glm::vec3 offset{0.0f};
    glm::vec3 basePos{0.0f};
    engine::Camera* cam = nullptr;
    bool boss = false;
    bool PlayerIsDead = false;
    engine::Transform* targetPlatform = nullptr;
    bool spdIncWork = false;
    bool spdDecWork = false;
};
