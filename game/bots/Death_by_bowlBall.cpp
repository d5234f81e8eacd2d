/*
 * Plays a fighter's death under a bowling ball. The kill event reaches every instance, and the one
 * whose main was hit starts the fall routine, switches off its colliders, shadow and listed
 * objects, and pins its body. The routine tips the graphic over, flattens it, optionally shakes
 * the camera twice and, for the player, ends the match after a wait. The down flag lets this
 * happen once, and matchOver holds back a second game over.
 */
#include "game/bots/Death_by_bowlBall.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/VectorMath.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/weapon_bomb.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"

namespace {
constexpr float kPlayerLostDelay = 3.0f;
constexpr float kSecondShakeDelay = 0.12f;
}  // namespace

void Death_by_bowlBall::Fields(engine::FieldVisitor& v) {
    v.Field("main", main, engine::field::Required());
    v.Field("graphic", graphic);
    v.Field("mesh", mesh);
    v.Field("coliderMan", coliderMan);
    v.Field("coliderBomb", coliderBomb);
    v.Field("xRotMax", xRotMax, engine::field::Units("degrees"));
    v.Field("fallDawnSpeed", fallDawnSpeed, engine::field::Above(0).Units("1/s"));
    v.Field("testFalldawn", testFalldawn);
    v.Field("zMinFloat", zMinFloat, engine::field::AtLeast(0));
    v.Field("deathOffset", deathOffset, engine::field::Units("world units"));
    v.Field("objsToOff", objsToOff, engine::field::Required());
    v.Field("camshakeAtDown", camshakeAtDown);
}

void Death_by_bowlBall::Operations(engine::OperationList& ops) {
    ops.Add("CameraShake", [this] { CameraShake(); });
}

void Death_by_bowlBall::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->OnBowlBall_Kill.Subscribe(this, &Death_by_bowlBall::BowlBall);
        bus->OnGameOver.Subscribe(this, &Death_by_bowlBall::GameOver);
    } else
        engine::Log::Error("Death_by_bowlBall: the scene has no EventManager", &object());
}

void Death_by_bowlBall::GameOver() {
    matchOver = true;
}

void Death_by_bowlBall::OnFrame() {
    if (!testFalldawn) return;
    // Cleared first, so one tick of the field gives one fall. The kill goes through the bus, so
    // its other listeners react as in play.
    testFalldawn = false;
    if (const EventManager* bus = EventManager::Instance()) bus->BowlBall_Kill(main);
}

// A fighter falls once; a second ball over its flat body changes nothing.
void Death_by_bowlBall::BowlBall(engine::SceneObject* killed) {
    if (!main || killed != main || down) return;
    down = true;
    StartRoutine(FallDown());
    if (coliderMan) coliderMan->SetEnabled(false);
    if (coliderBomb) coliderBomb->SetEnabled(false);
    if (mesh) mesh->SetCastShadows(false);
    for (engine::SceneObject* obj : objsToOff)
        if (obj) obj->SetActive(false);
    StopBody();
}

// Without its colliders a moving body would sink through the floor: the flattened fighter is pinned where it
// fell, and a flattened player throws no more bombs.
void Death_by_bowlBall::StopBody() {
    if (weapon_bomb* weapon = main->GetComponent<weapon_bomb>()) weapon->SetEnabled(false);
    engine::RigidBody* rb = main->GetComponent<engine::RigidBody>();
    if (!rb) return;
    // The leftover speed is cleared before physics lets go of the body.
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetIsKinematic(true);
}

engine::Routine Death_by_bowlBall::FallDown() {
    if (graphic) {
        // Yaw and roll are read once, before tipping: angles read back from a rotation near 90
        // degrees of pitch can come out differently.
        const glm::vec3 start = graphic->eulerAngles();
        float x = 0.0f;
        while (x < xRotMax) {
            // The angle cancels out of the duration, which is 1 / fallDawnSpeed seconds. With 90
            // degrees, speed 10 and frames of 0.02 s, each step is 18 degrees and the fall takes
            // five frames, 0.1 s.
            x += xRotMax * fallDawnSpeed * scene().time().deltaTime;
            graphic->SetRotation(engine::EulerToQuat({x, start.y, start.z}));
            co_await engine::NextFrame();
        }
        // Tipped by 90 degrees, the graphic has its local z axis upright, so shrinking z is what
        // makes it flat on the floor.
        graphic->SetLocalScale({1.0f, 1.0f, zMinFloat});
        graphic->SetLocalPosition(deathOffset);
    }
    if (camshakeAtDown) {
        CameraShake();
        Invoke("CameraShake", kSecondShakeDelay, [this] { CameraShake(); });
    }
    // A fallen bot is done here; just the player's fall costs the match.
    if (main->CompareTag(Tags::Player)) {
        co_await engine::WaitSeconds(kPlayerLostDelay);
        const EventManager* bus = EventManager::Instance();
        // Tested after the wait, because the match may have ended during those three seconds.
        if (bus && !matchOver) bus->GameOver();
    }
}

void Death_by_bowlBall::CameraShake() const {
    if (const EventManager* bus = EventManager::Instance()) bus->CameraShake(main->transform().position(), false);
}
