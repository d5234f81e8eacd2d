/*
 * Moves a holder after a target each frame and plays timed effects on the camera inside it, so
 * following and effects act on different transforms. The first frame prepares the offset, the
 * follow fraction and the camera pointer that the rest relies on. Bus events then set flags or
 * start routines, and the named routines hand their limits and rates to a few shared loops that
 * advance once per frame. With moveToWinner set, game over stops the running effects, drops the
 * bus handlers and starts the closing view change.
 */
#include "game/camera/CameraFollow.h"

#include <glm/geometric.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/VectorMath.h"
#include "engine/render/Camera.h"
#include "game/core/EventManager.h"
#include "game/core/Ingame_platform_creator.h"
#include "game/score/ScoreManager.h"

namespace {

// The per-frame follow fraction is the pace over this.
constexpr float kFollowDivisor = 500.0f;
// The platform return moves by the pace over this per frame.
constexpr float kReturnDivisor = 1000.0f;
constexpr float kReturnSeconds = 1.0f;
constexpr float kWinnerDelay = 1.0f;
constexpr float kWinnerPaceDivisor = 5.0f;
// The game-over close-up: an upward tilt, a drop inside the holder, then a zoom after a pause.
constexpr float kTiltRate = 60.0f;
constexpr float kTiltLimit = 30.0f;
constexpr float kDropRate = 15.0f;
constexpr float kDropLimit = 7.0f;
// The tilt needs 30 / 60 = 0.5 s and the drop 7 / 15, about 0.47 s, so at ordinary frame rates
// both are done before the zoom begins.
constexpr float kZoomPause = 0.65f;
constexpr float kZoomSpeedFactor = 2.0f;
// Directions of the ramps.
constexpr float kFall = -1.0f;
constexpr float kRise = 1.0f;

}  // namespace

void CameraFollow::Fields(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("camHolder", camHolder, engine::field::Required());
    v.Field("FOVspeed", FOVspeed, engine::field::AtLeast(0).Units("degrees/s"));
    v.Field("FOVmin", FOVmin, engine::field::Above(0).Below(180).Units("degrees"));
    v.Field("FOVminGameOVer", FOVminGameOVer, engine::field::Above(0).Below(180).Units("degrees"));
    v.Field("fovFarLittle", fovFarLittle, engine::field::AtLeast(0).Units("degrees"));
    v.Field("fovFarSpeed", fovFarSpeed, engine::field::AtLeast(0).Units("degrees/s"));
    v.Field("movDistB", movDistB, engine::field::AtLeast(0).Units("world units"));
    v.Field("movSpdB", movSpdB, engine::field::AtLeast(0).Units("world units/s"));
    v.Field("moveToWinner", moveToWinner);
    v.Field("followJelly", followJelly);
    v.Field("followJellyAtTeleportOnly", followJellyAtTeleportOnly);
    v.Field("lookAt", lookAt);
    v.Field("returnToBasePosition", returnToBasePosition);
    v.Field("smoothSpeed", smoothSpeed, engine::field::AtLeast(0));
    v.Field("ofsetZ", ofsetZ, engine::field::Units("world units"));
    v.Field("ofsetYlast", ofsetYlast, engine::field::Units("world units"));
    v.Field("teleportDelay", teleportDelay, engine::field::AtLeast(0).Units("s"));
    v.Field("teleportSpeed", teleportSpeed, engine::field::AtLeast(0));
    v.Field("teleportSpeedCur", teleportSpeedCur, engine::field::AtLeast(0));
    v.Field("tpSpdInc", tpSpdInc, engine::field::AtLeast(0).Units("1/s"));
    v.Field("teleportDistanceTriger", teleportDistanceTriger, engine::field::AtLeast(0).Units("world units"));
    // Zero is allowed here, unlike for the two narrowing limits: the boss ramp only widens, so a
    // limit below the current view leaves the view as it is.
    v.Field("FOB_boss_ajust", FOB_boss_ajust, engine::field::AtLeast(0).Below(180).Units("degrees"));
    v.Field("dropDownspeed", dropDownspeed, engine::field::AtLeast(0).Units("world units/s"));
    v.Field("moveSpd", moveSpd);
    v.Field("dist", dist, engine::field::AtLeast(0).Units("world units"));
}

void CameraFollow::Operations(engine::OperationList& ops) {
    ops.Add("StartFOV", [this] { StartFOV(); });
    ops.Add("UnSubscribe", [this] { UnSubscribe(); });
    ops.Add("DelayChangeTarget", [this] { DelayChangeTarget(); });
    ops.Add("SetupFirstPlatform", [this] { SetupFirstPlatform(); });
}

// With followJelly off the holder is only detached: nothing is subscribed and nothing follows.
void CameraFollow::OnFirstFrame() {
    if (camHolder) camHolder->object().SetParent(nullptr, true);
    if (!followJelly) return;
    // This and moveSpd below are derived from the settings, so values entered for them in the
    // fields are overwritten once following is on.
    teleportSpeedCur = teleportSpeed;
    if (camHolder) {
        // The offset is the holder's starting world position plus ofsetZ, not its distance from
        // the target. A holder starting at (0, 10, -8) with no ofsetZ heads for (3, 10, -8) when
        // the target stands at (3, 0, 0).
        offset = camHolder->position() + ofsetZ;
        basePos = camHolder->position();
    }
    moveSpd = smoothSpeed / kFollowDivisor;
    // The camera is looked up only past the followJelly check; while cam is null, the view and
    // push effects end without doing anything.
    if (engine::SceneObject* main = scene().mainCamera()) cam = main->GetComponent<engine::Camera>();
    Subscribe();
}

void CameraFollow::Subscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("CameraFollow: the scene has no EventManager", &object());
        return;
    }
    bus->OnPlayerDeath.Subscribe(this, &CameraFollow::Lose);
    bus->OnGameOver.Subscribe(this, &CameraFollow::GameOverEvent);
    bus->OnThisIsBossLevel.Subscribe(this, &CameraFollow::LevelBoss);
    bus->OnCameraFarLittle.Subscribe(this, &CameraFollow::CamFarLittle);
    bus->OnCameraInBombDirection.Subscribe(this, &CameraFollow::CamOffsetToBombDirection);
}

// Mirrors Subscribe handler for handler; an event added there has to be dropped here too, or it
// would still start effects after game over.
void CameraFollow::UnSubscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->OnPlayerDeath.Unsubscribe(this, &CameraFollow::Lose);
    bus->OnGameOver.Unsubscribe(this, &CameraFollow::GameOverEvent);
    bus->OnThisIsBossLevel.Unsubscribe(this, &CameraFollow::LevelBoss);
    bus->OnCameraFarLittle.Unsubscribe(this, &CameraFollow::CamFarLittle);
    bus->OnCameraInBombDirection.Unsubscribe(this, &CameraFollow::CamOffsetToBombDirection);
}

void CameraFollow::OnFrame() {
    Follow();
}

// The fraction of the remaining way is taken once per frame, whatever the frame's length.
void CameraFollow::Follow() {
    // A dead player freezes the holder where it is, and nothing in this class clears that flag
    // again.
    if (!followJelly || !camHolder || !target || target->object().destroyed() || PlayerIsDead) return;
    const glm::vec3 goal = target->position() + offset;
    const glm::vec3 at = camHolder->position();
    dist = glm::distance(at, goal);
    // With smoothSpeed 50 the fraction is 0.1, so a gap of 10 shrinks to 9, then 8.1. The clamp
    // keeps a smoothSpeed above 500 from carrying the holder past its goal.
    camHolder->SetPosition(at + (goal - at) * engine::Clamp01(moveSpd));
    // The rotation is taken after the move, so it aims from the holder's new position.
    if (lookAt) camHolder->SetRotation(engine::LookRotation(target->position() - camHolder->position()));
}

float CameraFollow::deltaTime() const {
    return scene().time().deltaTime;
}

void CameraFollow::StartFOV() {
    StartRoutine(chanegFOV());
}

void CameraFollow::Lose() {
    PlayerIsDead = true;
}

void CameraFollow::LevelBoss(engine::SceneObject*) {
    boss = true;
}

void CameraFollow::CamFarLittle() {
    StartRoutine(FOVfarLITTLE());
}

void CameraFollow::CamOffsetToBombDirection(glm::vec3 dir) {
    StartRoutine(CamInBombDir(dir));
}

// Running effects stop where they are; only the camera's place inside the holder is put back.
void CameraFollow::GameOverEvent() {
    if (!moveToWinner) return;
    // Stopping comes before the closing effects are started, since it would otherwise end them as
    // well. Dropping the handlers next keeps later throws from disturbing the closing view.
    StopAllRoutines();
    UnSubscribe();
    if (cam) cam->transform().SetLocalPosition(glm::vec3(0.0f));
    if (boss)
        StartRoutine(justMoveAwayALittile());
    else
        Invoke("DelayChangeTarget", kWinnerDelay, [this] { DelayChangeTarget(); });
}

// Without a living fighter on the score table (or without a score table) nothing changes.
void CameraFollow::DelayChangeTarget() {
    const ScoreManager* scores = ScoreManager::Instance();
    engine::SceneObject* winner = scores ? scores->GetTopScoreGamer() : nullptr;
    if (!winner) return;
    target = &winner->transform();
    // This divides the current fraction, so 0.1 becomes 0.02, and a second call would slow the
    // following again.
    moveSpd /= kWinnerPaceDivisor;
    StartRoutine(changeFOVgameover());
}

void CameraFollow::DropDownFloor(float, float distance) {
    StartRoutine(dropDownCamera(distance));
}

void CameraFollow::Jelly_selected(engine::SceneObject* obj) {
    // A null object clears the target, which pauses following until another target is set.
    target = obj ? &obj->transform() : nullptr;
}

// An empty platform list (or a scene without one) changes nothing.
void CameraFollow::SetupFirstPlatform() {
    const Ingame_platform_creator* platforms = Ingame_platform_creator::Instance();
    if (!platforms || platforms->platformsList.empty()) return;
    target = platforms->platformsList.front();
    targetPlatform = target;
}

engine::Routine CameraFollow::chanegFOV() {
    return RampFOV(FOVmin, FOVspeed, kFall);
}

engine::Routine CameraFollow::justMoveAwayALittile() {
    return RampFOV(FOB_boss_ajust, FOVspeed, kRise);
}

engine::Routine CameraFollow::RampFOV(float limit, float speed, float direction) {
    if (!cam) co_return;
    float fov = cam->fieldOfView();
    // The sign of the direction lets one test serve both ways: narrowing from 70 to 30 gives -1 *
    // (30 - 70) = 40 and goes on, while 29.5 gives -0.5 and stops. The last step may therefore end
    // slightly past the limit.
    while (direction * (limit - fov) > 0.0f) {
        fov += direction * speed * deltaTime();
        cam->SetFieldOfView(fov);
        co_await engine::NextFrame();
    }
}

engine::Routine CameraFollow::FOVfarLITTLE() {
    // The callback uses cam without a check, so a missing camera has to be caught before the loop
    // is created.
    if (!cam) return {};
    return OutAndBack(fovFarLittle, fovFarSpeed,
                      [this](float step) { cam->SetFieldOfView(cam->fieldOfView() + step); });
}

engine::Routine CameraFollow::CamInBombDir(glm::vec3 dir) {
    if (!cam) return {};
    // Normalizing makes movDistB the length of the push, however long the given direction is.
    const glm::vec3 d = engine::SafeNormalize(dir);
    return OutAndBack(movDistB, movSpdB, [this, d](float step) { cam->transform().Translate(d * step); });
}

// The callback is taken by value, so the routine keeps its own copy across waits, after the
// caller's temporary is gone.
engine::Routine CameraFollow::OutAndBack(float amount, float rate, std::function<void(float)> apply) {
    float done = 0.0f;
    while (done < amount) {
        const float step = rate * deltaTime();
        done += step;
        apply(step);
        // Once the amount is covered there is no wait, so the way back starts in the same frame.
        if (done < amount) co_await engine::NextFrame();
    }
    while (done > 0.0f) {
        const float step = rate * deltaTime();
        done -= step;
        apply(-step);
        co_await engine::NextFrame();
    }
    // Frame times differ, so the way back can overshoot: if done ends at -0.2, applying 0.2
    // cancels the excess.
    if (done < 0.0f) apply(-done);
}

engine::Routine CameraFollow::changeFOVgameover() {
    StartRoutine(changeRotX());
    StartRoutine(changeYsize());
    co_await engine::WaitSeconds(kZoomPause);
    StartRoutine(RampFOV(FOVminGameOVer, FOVspeed * kZoomSpeedFactor, kFall));
}

// Turning about the camera's own x axis by a negative angle tilts its view upward.
engine::Routine CameraFollow::changeRotX() {
    if (!cam) return {};
    return StepUntil(kTiltRate, kTiltLimit, [this](float turn) {
        engine::Transform& t = cam->transform();
        t.SetLocalRotation(t.localRotation() * engine::EulerToQuat({-turn, 0.0f, 0.0f}));
    });
}

// The camera sinks inside the holder and is centred on the holder's vertical axis.
engine::Routine CameraFollow::changeYsize() {
    if (!cam) return {};
    // The lambda carries its own running height, read once at the start, and is mutable so that
    // each step can lower it.
    return StepUntil(kDropRate, kDropLimit, [this, y = cam->transform().localPosition().y](float drop) mutable {
        y -= drop;
        cam->transform().SetLocalPosition({0.0f, y, 0.0f});
    });
}

engine::Routine CameraFollow::StepUntil(float rate, float limit, std::function<void(float)> apply) {
    float total = 0.0f;
    do {
        const float step = rate * deltaTime();
        total += step;
        apply(step);
        co_await engine::NextFrame();
    } while (total < limit);
}

engine::Routine CameraFollow::dropDownCamera(float distance) {
    if (!camHolder) co_return;
    float curY = camHolder->position().y;
    const float nextY = curY - distance;
    while (curY > nextY) {
        camHolder->Translate({0.0f, -dropDownspeed * deltaTime(), 0.0f});
        curY = camHolder->position().y;
        co_await engine::NextFrame();
    }
    // The last step can go below the goal, so the height is set exactly: from 10 with distance 4
    // the holder ends at 6, with x and z kept.
    glm::vec3 p = camHolder->position();
    p.y = nextY;
    camHolder->SetPosition(p);
}

engine::Routine CameraFollow::returnBasePos() {
    float timeLeft = kReturnSeconds;
    do {
        timeLeft -= deltaTime();
        if (targetPlatform && camHolder)
            camHolder->SetPosition(
                engine::Lerp(camHolder->position(), targetPlatform->position() + offset, smoothSpeed / kReturnDivisor));
        co_await engine::NextFrame();
    } while (timeLeft > 0.0f);
}

engine::Routine CameraFollow::teleprotSpdCurInc() {
    // Restarts from zero and climbs by tpSpdInc per second; the value may finish slightly above
    // teleportSpeed.
    teleportSpeedCur = 0.0f;
    while (teleportSpeedCur < teleportSpeed) {
        teleportSpeedCur += tpSpdInc * deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Routine CameraFollow::teleprotSpdCurInc_2() {
    return RampMoveSpd(teleportSpeed / kFollowDivisor, kRise, spdIncWork);
}

engine::Routine CameraFollow::teleprotSpdCurDec_2() {
    return RampMoveSpd(smoothSpeed / kFollowDivisor, kFall, spdDecWork);
}

// The flag is held by reference and written after waits, so it must outlive the routine; both
// callers pass a member of this object.
engine::Routine CameraFollow::RampMoveSpd(float goal, float direction, bool& working) {
    working = true;
    while (direction * (goal - moveSpd) > 0.0f) {
        moveSpd += direction * deltaTime() * tpSpdInc / kFollowDivisor;
        co_await engine::NextFrame();
    }
    // Removes the overshoot of the last step, and also applies the goal at once when moveSpd was
    // already at or beyond it.
    moveSpd = goal;
    working = false;
}
