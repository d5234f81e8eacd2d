/*
 * Resolves a collider to its rigid body's object, or to its own when no body is attached.
 */
#include "game/util/ColliderBody.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

engine::SceneObject& ColliderBody::ObjectOf(const engine::Collider& collider) {
    const engine::RigidBody* body = collider.attachedRigidbody();
    return body ? body->object() : collider.object();
}
