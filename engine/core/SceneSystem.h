#pragma once

namespace engine {

class Scene;

// A per-scene engine service (physics world, navigation, audio, drawing state) that the frame drives.
// Systems run in the order they were added to the scene.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // After every component's OnPhysicsStep in one fixed step: sync, simulate, deliver notifications.
    virtual void PhysicsStep(float /*dt*/) {}
    // After the frame's OnAfterFrame pass.
    virtual void AfterFrame(float /*dt*/) {}
    // The scene is going away; components have been disabled.
    virtual void Shutdown() {}
};

}  // namespace engine
