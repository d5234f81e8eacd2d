#include "game/combat/PushReciever_hats.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/core/EventManager.h"

void PushReciever_hats::Fields(engine::FieldVisitor& v) {
    v.Field("rb", rb);
}

void PushReciever_hats::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance()) bus->OnPushTarget.Subscribe(this, &PushReciever_hats::PushCheck);
}

// The body is looked up at every push: a hat may get its body only once it has fallen off a head.
void PushReciever_hats::PushCheck(engine::SceneObject* unit, glm::vec3 dir, float power) {
    rb = object().GetComponent<engine::RigidBody>();
    if (rb && unit == &object()) rb->AddForce(dir * power, engine::ForceMode::Force);
}
