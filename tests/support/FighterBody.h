#pragma once

namespace engine {
class Collider;
class NavAgent;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace test {

// The body a fighter stands in, put on an object a test or benchmark makes (staged or live): the Fighter layer,
// a rigid body that never tips over and a solid collider; with `walks`, a path follower. The defaults are the
// body of the shipped fighter templates (PlayerStickman, BotStickman): mass 1, drag 4, a sphere of radius 0.4
// whose centre is 0.4 up, and their path follower's speeds, radius and stopping distance.
struct FighterBody {
    enum class Shape {
        Sphere,   // the templates' sphere, standing on the object's position
        Capsule,  // a capsule of radius 0.4 and height 1.8 standing on the object's position
        Ball,     // a sphere of radius 0.4 around the object's position
    };
    Shape shape = Shape::Sphere;
    bool kinematic = false;  // stays where it is put: a target that neither falls nor is pushed
    bool walks = false;      // with a NavAgent

    struct Parts {
        engine::RigidBody& body;
        engine::Collider& collider;
        engine::NavAgent* agent;  // null unless it walks
    };
    // Sets `o`'s layer and adds the body's components; the object's tag and position are the caller's.
    Parts AddTo(engine::SceneObject& o) const;
};

}  // namespace test
