/*
 * Delivers the contacts and trigger phases of a collider pair to component handlers, first for
 * side a, then for side b. Contact and Trigger each wrap the handler call in a lambda; Tell picks
 * the objects to address and TellObject the components on them. A Callback travels along so that
 * filtering and error messages refer to the same notification.
 */
#include "engine/physics/PhysicsNotifier.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

namespace engine {
namespace {

struct Callback {
    Component::Repeated kind;
    const char* name;
};

template <class Fn>
void TellObject(SceneObject& object, const Callback& callback, Fn& fn) {
    // Skips the walk over the components when the object as a whole may not handle this kind.
    if (!object.MayHandle(callback.kind)) return;
    // Index loop: handlers may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (!c.isActiveAndEnabled() || !c.started() || !c.Handles(callback.kind)) continue;
        // A handler that throws a std::exception is logged with its object, and the remaining
        // components still get their call.
        try {
            fn(c);
        } catch (const std::exception& ex) {
            Log::Error(std::string(callback.name) + " of " + std::string(c.typeName()) + " failed: " + ex.what(),
                       &object);
        }
    }
}

template <class Fn>
void Tell(const Collider& side, SceneObject* listener, const Callback& callback, Fn fn) {
    TellObject(side.object(), callback, fn);
    // The listener can be the collider's own object; comparing the two keeps its components from
    // hearing the same event twice.
    if (listener && listener != &side.object()) TellObject(*listener, callback, fn);
}

struct TriggerCallback {
    void (Component::*handler)(const Collider&);
    Callback callback;
};

TriggerCallback CallbackFor(PairTracker::Phase phase) {
    switch (phase) {
        case PairTracker::Phase::Begin:
            return {&Component::OnTriggerEnter, {Component::Repeated::TriggerEnter, "OnTriggerEnter"}};
        case PairTracker::Phase::Continue:
            return {&Component::OnTriggerStay, {Component::Repeated::TriggerStay, "OnTriggerStay"}};
        case PairTracker::Phase::End:
            break;
    }
    return {&Component::OnTriggerLeave, {Component::Repeated::TriggerLeave, "OnTriggerLeave"}};
}

constexpr Callback kContact{Component::Repeated::Contact, "OnContact"};

}  // namespace

void PhysicsNotifier::Contact(const ColliderPair& pair) {
    // The normal points from b towards a, so side b gets it negated, as it does the relative
    // velocity: (0, 1, 0) for a becomes (0, -1, 0) for b. The type needs its engine:: prefix
    // because the member function Contact hides it here.
    const engine::Contact forA{pair.b, &pair.b->object(), pair.point, pair.normal, pair.relativeVelocity};
    const engine::Contact forB{pair.a, &pair.a->object(), pair.point, -pair.normal, -pair.relativeVelocity};
    Tell(*pair.a, pair.listenerA, kContact, [&](Component& c) { c.OnContact(forA); });
    Tell(*pair.b, pair.listenerB, kContact, [&](Component& c) { c.OnContact(forB); });
}

void PhysicsNotifier::Trigger(PairTracker::Phase phase, const ColliderPair& pair) {
    const TriggerCallback trigger = CallbackFor(phase);
    Tell(*pair.a, pair.listenerA, trigger.callback, [&](Component& c) { (c.*trigger.handler)(*pair.b); });
    Tell(*pair.b, pair.listenerB, trigger.callback, [&](Component& c) { (c.*trigger.handler)(*pair.a); });
}

}  // namespace engine
