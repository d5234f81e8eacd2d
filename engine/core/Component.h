#pragma once

#include <cstdint>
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

    // The callbacks delivered over and over (each frame, step or overlap). Their base versions do nothing
    // and note that, so the scene and the physics system stop calling a component that does not override one.
    enum class Repeated : std::uint8_t {
        PhysicsStep = 1 << 0,
        Frame = 1 << 1,
        AfterFrame = 1 << 2,
        TriggerEnter = 1 << 3,
        TriggerStay = 1 << 4,
        TriggerLeave = 1 << 5,
        Contact = 1 << 6,
    };
    // False once the base version of that callback ran: the component does not handle it.
    bool Handles(Repeated callback) const { return (unhandled_ & static_cast<std::uint8_t>(callback)) == 0; }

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
    virtual void OnFrame() { NotHandled(Repeated::Frame); }
    virtual void OnAfterFrame() { NotHandled(Repeated::AfterFrame); }
    virtual void OnPhysicsStep() { NotHandled(Repeated::PhysicsStep); }

  public:
    // Physics notifications are public so the physics system can deliver them.
    virtual void OnTriggerEnter(const Collider&) { NotHandled(Repeated::TriggerEnter); }
    virtual void OnTriggerStay(const Collider&) { NotHandled(Repeated::TriggerStay); }
    virtual void OnTriggerLeave(const Collider&) { NotHandled(Repeated::TriggerLeave); }
    virtual void OnContact(const Contact&) { NotHandled(Repeated::Contact); }

    // True once OnFirstFrame ran: the component takes part in frames, physics steps and notifications.
    bool started() const { return started_; }

  private:
    friend class Scene;
    friend class SceneObject;

    void NotHandled(Repeated callback);

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;           // enabled and active in the hierarchy, as last delivered by OnEnabled/OnDisabled
    bool running_ = false;        // started and live: in the lists of the scene's frame passes it handles
    std::uint8_t unhandled_ = 0;  // Repeated callbacks whose base version ran
    unsigned long long creationIndex_ = 0;
};

}  // namespace engine
