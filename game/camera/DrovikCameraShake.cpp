/*
 * Turns camera-shake requests from the event bus into routines that jolt the object's local x and
 * y. The first frame subscribes, and each accepted request starts a routine of its own. The
 * routines share a counter and one saved position, so the counter decides who saves it and who
 * puts it back.
 */
#include "game/camera/DrovikCameraShake.h"

#include <glm/geometric.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"

void DrovikCameraShake::Fields(engine::FieldVisitor& v) {
    v.Field("duration", duration, engine::field::AtLeast(0).Units("s"));
    v.Field("magnitude", magnitude, engine::field::AtLeast(0).Units("world units"));
    v.Field("player", player, engine::field::Required());
    v.Field("shakeDistMin", shakeDistMin, engine::field::AtLeast(0).Units("world units"));
}

void DrovikCameraShake::OnFirstFrame() {
    // The scene name is part of the key, so differently named scenes do not share one under the
    // same runtime seed.
    random_.Seed(engine::Random::SeedFor(scene().runtime().seed(), "DrovikCameraShake:" + scene().name()));
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("DrovikCameraShake: the scene has no EventManager", &object());
        return;
    }
    bus->OnCameraShake.Subscribe(this, &DrovikCameraShake::CamShake);
}

void DrovikCameraShake::CamShake(glm::vec3 pos, bool checkForDist) {
    if (!checkForDist || CloseToPlayer(pos)) StartRoutine(Shake(duration, magnitude));
}

bool DrovikCameraShake::CloseToPlayer(const glm::vec3& pos) const {
    return player && glm::distance(player->position(), pos) < shakeDistMin;
}

void DrovikCameraShake::OnDisabled() {
    // With no shake running, `rest_` may be out of date, and moving there would misplace the
    // object.
    if (shaking_ == 0) return;
    shaking_ = 0;
    transform().SetLocalPosition(rest_);
}

// x and y are shaken around 0, not around the rest position: the object is meant to rest at local x = y = 0.
engine::Routine DrovikCameraShake::Shake(float _duration, float _magnitude) {
    // A later overlapping shake would read an already displaced position, so only the first one
    // saves it.
    if (shaking_++ == 0) rest_ = transform().localPosition();
    const glm::vec3 rest = rest_;
    float elapsed = 0.0f;
    while (elapsed < _duration) {
        const float r1 = random_.Range(-1.0f, 1.0f);
        const float r2 = random_.Range(-1.0f, 1.0f);
        transform().SetLocalPosition({r1 * _magnitude, r2 * _magnitude, rest.z});
        // Time is added before the wait: a 0.5 s shake at 0.25 s frames sets two offsets, then
        // ends on the third frame.
        elapsed += scene().time().deltaTime;
        co_await engine::NextFrame();
    }
    if (--shaking_ == 0) transform().SetLocalPosition(rest_);
}
