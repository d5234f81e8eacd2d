#include "engine/physics/PhysicsNotifier.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

namespace engine {
namespace {

template <class Fn>
void TellObject(SceneObject& object, const char* callback, Fn& fn) {
    // Index loop: handlers may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (!c.isActiveAndEnabled() || !c.started()) continue;
        try {
            fn(c);
        } catch (const std::exception& ex) {
            Log::Error(std::string(callback) + " of " + std::string(c.typeName()) + " failed: " + ex.what(),
                       &object);
        }
    }
}

template <class Fn>
void Tell(const Collider& side, SceneObject* listener, const char* callback, Fn fn) {
    TellObject(side.object(), callback, fn);
    if (listener && listener != &side.object()) TellObject(*listener, callback, fn);
}

struct TriggerCallback {
    void (Component::*handler)(const Collider&);
    const char* name;
};

TriggerCallback CallbackFor(PairTracker::Phase phase) {
    switch (phase) {
        case PairTracker::Phase::Begin:
            return {&Component::OnTriggerEnter, "OnTriggerEnter"};
        case PairTracker::Phase::Continue:
            return {&Component::OnTriggerStay, "OnTriggerStay"};
        case PairTracker::Phase::End:
            break;
    }
    return {&Component::OnTriggerLeave, "OnTriggerLeave"};
}

}  // namespace

void PhysicsNotifier::Contact(const ColliderPair& pair) {
    const engine::Contact forA{pair.b, &pair.b->object(), pair.point, pair.normal, pair.relativeVelocity};
    const engine::Contact forB{pair.a, &pair.a->object(), pair.point, -pair.normal, -pair.relativeVelocity};
    Tell(*pair.a, pair.listenerA, "OnContact", [&](Component& c) { c.OnContact(forA); });
    Tell(*pair.b, pair.listenerB, "OnContact", [&](Component& c) { c.OnContact(forB); });
}

void PhysicsNotifier::Trigger(PairTracker::Phase phase, const ColliderPair& pair) {
    const TriggerCallback callback = CallbackFor(phase);
    Tell(*pair.a, pair.listenerA, callback.name, [&](Component& c) { (c.*callback.handler)(*pair.b); });
    Tell(*pair.b, pair.listenerB, callback.name, [&](Component& c) { (c.*callback.handler)(*pair.a); });
}

}  // namespace engine
