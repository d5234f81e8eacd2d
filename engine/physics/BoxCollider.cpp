/*
 * Turns a size and a world scale into a Bullet box and its bounds; both go through halfExtents, so
 * they agree. A size still zero at wake is replaced from the installed provider.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/BulletMath.h"

namespace engine {
namespace {

// A function-local static is built on first use, so installing a provider during static
// initialisation works too.
BoxCollider::SizeProvider& Provider() {
    static BoxCollider::SizeProvider provider;
    return provider;
}

}  // namespace

void BoxCollider::SetSizeProvider(SizeProvider provider) {
    Provider() = std::move(provider);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("size", size_, field::AtLeast(0).Units("world units"));
}

void BoxCollider::OnWake() {
    // Only an exact (0, 0, 0) asks for fitting; a size such as (1, 0, 1) is kept.
    if (size_ != glm::vec3(0.0f)) return;
    const std::optional<Bounds> mesh = Provider() ? Provider()(object()) : std::nullopt;
    size_ = mesh ? mesh->size() : glm::vec3(1.0f);
    if (mesh) SetCenter(mesh->center());
}

BulletShape BoxCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 half = halfExtents(scale);
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; it may not exceed the thinnest half extent.
    box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z})));
    return BulletShape(std::move(box));
}

// Centred on zero because Collider::bounds adds the centre offset itself.
Bounds BoxCollider::ShapeBounds(const glm::vec3& scale) const {
    return Bounds::FromCenterExtents(glm::vec3(0.0f), halfExtents(scale));
}

}  // namespace engine
