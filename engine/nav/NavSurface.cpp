#include "engine/nav/NavSurface.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/CylinderSides.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {
namespace {

// Shown once the scene brings it to life: the object and all its parents are set active. This also holds
// for objects still being loaded after the surface, whose colliders feed the first build.
bool Shown(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (!o->activeSelf() || o->destroyed()) return false;
    return true;
}

// Recast rounds the top of solid spans up to the next cell boundary, so a floor exactly on a boundary would
// come out a whole cell high. The grid's bottom sits just above a multiple of the cell height: floors at
// such heights (y = 0 among them) stay within this of their true height.
constexpr float kGridLift = 0.01f;

bool OnLayer(int mask, int layer) {
    return (static_cast<std::uint32_t>(mask) >> layer) & 1u;
}

bool MeetXZ(const NavBounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// The collider's frame in the world: its centre point, the object's rotation, no scale.
glm::mat4 ShapeFrame(const Collider& collider) {
    const Transform& t = collider.transform();
    return glm::translate(glm::mat4(1.0f), t.TransformPoint(collider.center())) * glm::mat4_cast(t.rotation());
}

void AddShape(const Collider& collider, NavArea area, NavGeometry& geometry) {
    if (dynamic_cast<const BoxCollider*>(&collider)) {
        geometry.AddBox(ShapeFrame(collider), collider.ShapeBounds(collider.shapeScale()).extents(), area);
    } else if (const auto* cylinder = dynamic_cast<const CylinderCollider*>(&collider)) {
        const glm::vec3 half = cylinder->halfExtents(collider.shapeScale());
        geometry.AddCylinder(ShapeFrame(collider), half.x, half.y, kCylinderSides, area);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        const std::vector<std::uint32_t> indices(mesh->triangles().begin(), mesh->triangles().end());
        const glm::mat4 frame =
            collider.transform().localToWorld() * glm::translate(glm::mat4(1.0f), collider.center());
        geometry.AddMesh(mesh->vertices(), indices, frame, area);
    } else {
        const Bounds b = collider.bounds();
        geometry.AddBox(NavBounds{b.min, b.max}, area);
    }
}

}  // namespace

void NavSurface::Fields(FieldVisitor& v) {
    v.Field("layerMask", layerMask_);
    v.Field("walkableLayers", walkableLayers_);
    v.Field("center", center_, field::Units("world units"));
    v.Field("size", size_, field::Above(0).Units("world units"));
    v.Field("agentRadius", mesh_.agentRadius, field::AtLeast(0).Units("world units"));
    v.Field("agentHeight", mesh_.agentHeight, field::Above(0).Units("world units"));
    v.Field("agentClimb", mesh_.agentMaxClimb, field::AtLeast(0).Units("world units"));
    v.Field("agentSlope", mesh_.agentMaxSlope, field::AtLeast(0).Below(90).Units("degrees"));
    v.Field("cellSize", mesh_.cellSize, field::Above(0).Units("world units"));
    v.Field("cellHeight", mesh_.cellHeight, field::Above(0).Units("world units"));
    v.Field("tileSize", mesh_.tileSize, field::Range(8, 1024).Units("cells"));
}

void NavSurface::OnEnabled() {
    if (buildCount_ == 0) Build();
}

void NavSurface::Build() {
    ++buildCount_;
    NavSystem::Install(scene()).Build(*this);
}

void NavSurface::SetLayers(std::uint32_t layerMask, std::uint32_t walkableLayers) {
    layerMask_ = static_cast<int>(layerMask);
    walkableLayers_ = static_cast<int>(walkableLayers);
}

void NavSurface::SetBox(const glm::vec3& center, const glm::vec3& size) {
    center_ = center;
    size_ = size;
}

NavBounds NavSurface::box() const {
    return NavBounds::Around(transform().position() + center_, size_ * 0.5f);
}

NavMeshSettings NavSurface::MeshSettings() const {
    NavMeshSettings settings = mesh_;
    settings.bounds = box();
    settings.bounds.min.y = std::floor(settings.bounds.min.y / mesh_.cellHeight) * mesh_.cellHeight + kGridLift;
    return settings;
}

bool NavSurface::Feeds(const Collider& collider) const {
    return !collider.isTrigger() && collider.enabled() && Shown(collider.object()) &&
           OnLayer(layerMask_, collider.object().layer()) && collider.attachedRigidbody() == nullptr &&
           MeetXZ(box(), collider.bounds());
}

std::vector<NavFootprints::Piece> NavSurface::Collect(NavGeometry& geometry) const {
    std::vector<NavFootprints::Piece> pieces;
    for (const Component* component : scene().components()) {
        const auto* collider = dynamic_cast<const Collider*>(component);
        if (!collider || !Feeds(*collider)) continue;
        const NavArea area =
            OnLayer(walkableLayers_, collider->object().layer()) ? NavArea::Walkable : NavArea::NotWalkable;
        AddShape(*collider, area, geometry);
        const Bounds b = collider->bounds();
        pieces.push_back({collider->serial(), NavBounds{b.min, b.max}});
    }
    return pieces;
}

}  // namespace engine
