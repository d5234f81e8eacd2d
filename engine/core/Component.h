#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Contact;
class FieldVisitor;
class OperationList;
class Scene;
class SceneObject;
class Transform;

// Base of everything attached to a scene object. The scene calls the lifecycle callbacks in the order the
// frame defines; a component only receives per-frame, physics, trigger and contact callbacks while it is
// enabled and its object is active in the hierarchy, and only after its first frame ran.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // The registered class name ("Man_move", "RigidBody").
    std::string_view typeName() const;

    // Declares the fields a scene or template may set, by name, for loading, copying and state dumps.
    virtual void Fields(FieldVisitor&) {}
    // Declares operations a scene may call by name (buttons, timed calls).
    virtual void Operations(OperationList&) {}

    // Runs fn `delay` seconds of scaled time later, whatever the object's state; dies with the scene.
    void Invoke(std::string_view operation, float delay, std::function<void()> fn);
    // Starts a routine owned by this component; its first step runs inside this call. Refused (false) when
    // the object is not active in the hierarchy.
    bool StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    virtual void OnWake() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnPhysicsStep() {}

public:
    // Physics notifications are public so the physics system can deliver them.
    virtual void OnTriggerEnter(const Collider&) {}
    virtual void OnTriggerStay(const Collider&) {}
    virtual void OnTriggerLeave(const Collider&) {}
    virtual void OnContact(const Contact&) {}

    // True once OnFirstFrame ran: the component takes part in frames, physics steps and notifications.
    bool started() const { return started_; }

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // enabled and active in the hierarchy, as last delivered by OnEnabled/OnDisabled
    bool running_ = false;  // in the scene's list of components that take part in frames
    unsigned long long creationIndex_ = 0;
};

}  // namespace engine
