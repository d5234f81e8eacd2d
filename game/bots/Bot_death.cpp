/*
 * Turns the OnDeath notice of the hit points into the removal of `main`. Death shows the effects,
 * then either hides `main` at once or leaves that to the PushAway routine, which moves the body
 * itself every frame and hides it when the time is up. The motion is split between two transforms:
 * `main` takes the slide and the turn, `grahpic` the tilt.
 */
#include "game/bots/Bot_death.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/bots/stickmanDeath_parts.h"
#include "game/combat/Hitpoints.h"

void Bot_death::Fields(engine::FieldVisitor& v) {
    v.Field("pushAway", pushAway);
    v.Field("useDeathParts", useDeathParts);
    v.Field("speed", speed, engine::field::AtLeast(0).Units("world units/s"));
    v.Field("killTime", killTime, engine::field::AtLeast(0).Units("s"));
    v.Field("rotSpd", rotSpd, engine::field::Units("degrees"));
    v.Field("xAngleMax", xAngleMax, engine::field::Units("degrees"));
    v.Field("xSpd", xSpd, engine::field::Units("degrees/s"));
    v.Field("from", from, engine::field::Units("world units"));
    v.Field("hps", hps, engine::field::Required());
    v.Field("FX", FX);
    v.Field("FX_trail", FX_trail);
    v.Field("main", main, engine::field::Required());
    v.Field("mesh", mesh);
    v.Field("deathParts", deathParts);
    v.Field("graphic", graphic);
    v.Field("coll", coll);
    v.Field("agent", agent);
    v.Field("rb", rb);
    v.Field("grahpic", grahpic);
    v.Field("dir", dir);
    v.Field("FOV", FOV);
    v.Field("xRotLimited", xRotLimited);
}

void Bot_death::OnFirstFrame() {
    if (hps) hps->OnDeath.Subscribe(this, &Bot_death::Death);
}

void Bot_death::Death() {
    // Further death notices are ignored, so the effects and the slide start only once.
    if (dead || !main) return;
    dead = true;
    ShowEffects();
    if (useDeathParts && deathParts && graphic) deathParts->Activate(graphic->forward());
    // If the routine does not start, the body is removed at once, as nothing else here would hide
    // it later.
    if (!pushAway || !StartRoutine(PushAway())) main->SetActive(false);
}

void Bot_death::ShowEffects() {
    if (FX) {
        // Detached so that hiding `main` does not take the effect along; FX_trail keeps its
        // parent.
        FX->SetParent(nullptr);
        FX->SetActive(true);
    }
    if (FX_trail) FX_trail->SetActive(true);
    if (FOV) FOV->SetActive(false);
    if (mesh) mesh->SetCastShadows(false);
}

// The body stops taking part in the match: no collisions, no path following, no falling.
void Bot_death::LetGo() {
    if (coll) coll->SetEnabled(false);
    if (agent) agent->SetEnabled(false);
    if (rb) rb->SetUseGravity(false);
}

engine::Routine Bot_death::PushAway() {
    // Comes before the first move, as the agent or gravity would otherwise shift the body too.
    LetGo();
    engine::Transform& body = main->transform();
    // The angles are read once and then summed in these variables, because Euler angles read back
    // from a rotation can return in a different but equal form.
    float heading = body.eulerAngles().y;
    float tilt = grahpic ? grahpic->localEulerAngles().x : 0.0f;
    float progress = 0.0f;
    float timer = 0.0f;
    dir = body.position() - from;
    const glm::vec3 step = engine::SafeNormalize(dir) * speed;
    while (timer < killTime) {
        const float dt = scene().time().deltaTime;
        timer += dt;
        body.Translate(step * dt);
        heading += rotSpd;
        body.SetEulerAngles({0.0f, heading, 0.0f});
        // Without the limit `progress` stays 0, so the tilt runs for the whole slide unless
        // xAngleMax is 0.
        if (grahpic && progress < std::abs(xAngleMax)) Tilt(tilt, progress, dt);
        co_await engine::NextFrame();
    }
    main->SetActive(false);
}

// Limited: the pitch leans by xSpd a second until it has leaned by the size of xAngleMax (the last step is cut
// short so it ends on the limit). Unlimited: the body tumbles about its own x and z axes for the whole slide.
void Bot_death::Tilt(float& tilt, float& progress, float dt) {
    if (!xRotLimited) {
        grahpic->SetLocalRotation(grahpic->localRotation() * engine::EulerToQuat({xSpd * dt, 0.0f, xSpd * dt}));
        return;
    }
    // With xSpd and xAngleMax at -90 and frames of 0.4 s, the steps are 36, 36 and then 18
    // degrees, ending at 90. The direction comes from the sign of xSpd alone; xAngleMax gives only
    // the size.
    const float size = std::min(std::abs(xSpd * dt), std::abs(xAngleMax) - progress);
    progress += size;
    tilt += std::copysign(size, xSpd);
    const glm::vec3 current = grahpic->eulerAngles();
    grahpic->SetEulerAngles({tilt, current.y, current.z});
}
