#pragma once

namespace engine {
class FieldVisitor;
class Material;
}  // namespace engine

// A platform material and its share (a fraction of 1) in the level tools' random pick.
struct PlatformMaterials {
    engine::Material* material = nullptr;
    float percent = 0.0f;

    void Fields(engine::FieldVisitor& v);
};
