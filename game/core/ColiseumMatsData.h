#pragma once

namespace engine {
class FieldVisitor;
class Material;
}  // namespace engine

// The arena materials of one level; any may be unset.
struct ColiseumMatsData {
    engine::Material* wallMat = nullptr;
    engine::Material* wallMat_ubreak = nullptr;
    engine::Material* floorMat = nullptr;

    void Fields(engine::FieldVisitor& v);
};
