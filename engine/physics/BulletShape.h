#pragma once

#include <memory>

class btCollisionShape;
class btTriangleMesh;

namespace engine {

// One Bullet collision shape built from a collider, with the triangle data a mesh shape points into.
class BulletShape {
  public:
    BulletShape();
    explicit BulletShape(std::unique_ptr<btCollisionShape> shape, std::unique_ptr<btTriangleMesh> mesh = nullptr);
    BulletShape(BulletShape&&) noexcept;
    BulletShape& operator=(BulletShape&&) noexcept;
    ~BulletShape();

    btCollisionShape* get() const { return shape_.get(); }
    explicit operator bool() const { return shape_ != nullptr; }
    bool convex() const;

  private:
    std::unique_ptr<btTriangleMesh> mesh_;  // declared first: the shape refers to it
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace engine
