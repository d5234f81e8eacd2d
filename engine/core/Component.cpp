/*
 * Passes a component's requests on to its object and, through that, to the scene, whose scheduler
 * and routines do the work. SetEnabled and NotHandled also work before the component is attached;
 * the other methods that go through object_ dereference it unchecked and need an attached
 * component.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Not attached yet, or under construction: the flag takes effect when the object comes to life.
    if (object_ && !object_->staged_) scene().ComponentEnabledChanged(*this);
}

void Component::NotHandled(Repeated callback) {
    // Bits add up: Frame (2) then AfterFrame (4) leave 6, and Handles is false for both.
    unhandled_ |= static_cast<std::uint8_t>(callback);
    if (object_) object_->NoteUnhandled();
}

std::string_view Component::typeName() const {
    return ComponentRegistry::Instance().NameOf(*this);
}

void Component::Invoke(std::string_view operation, float delay, std::function<void()> fn) {
    Scene& s = scene();
    // The due time is absolute: a delay of 0.5 requested at time 10 is scheduled for 10.5.
    s.scheduler().Schedule(*this, std::string(operation), s.time().time + delay, std::move(fn));
}

bool Component::StartRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) return false;
    Scene& s = scene();
    s.routines().Start(*this, std::move(routine), s.time().time, s.time().frameCount, s.inEndOfFrame());
    return true;
}

void Component::StopAllRoutines() {
    scene().routines().StopOwnedBy(*this);
}

}  // namespace engine
