/*
 * Colours a stickman's loose pieces and, on death, releases them from their parent and throws
 * them; null entries in either list are skipped.
 */
#include "game/bots/stickmanDeath_parts.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

void stickmanDeath_parts::Fields(engine::FieldVisitor& v) {
    v.Field("power", power, engine::field::AtLeast(0));
    v.Field("meshes", meshes, engine::field::Required());
    v.Field("rbs", rbs, engine::field::Required());
}

void stickmanDeath_parts::Setup(engine::Material* mat) {
    for (engine::MeshRenderer* piece : meshes)
        if (piece) piece->SetMaterial(mat);
}

void stickmanDeath_parts::Activate(glm::vec3 dir) {
    for (engine::MeshRenderer* piece : meshes) {
        if (!piece) continue;
        piece->object().SetActive(true);
        piece->object().SetParent(nullptr);
    }
    const glm::vec3 velocity = engine::SafeNormalize(dir) * power;
    // Only index 0 is slowed: with power 9 the first body leaves at 3 and the others at 9, so the
    // order of rbs matters.
    for (std::size_t i = 0; i < rbs.size(); ++i)
        if (rbs[i]) rbs[i]->SetVelocity(i == 0 ? velocity / 3.0f : velocity);
}
