/*
 * Declares the material and its share to the engine's field visitor.
 */
#include "game/core/PlatformMaterials.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"

void PlatformMaterials::Fields(engine::FieldVisitor& v) {
    v.Field("material", material);
    v.Field("percent", percent, engine::field::Range(0, 100).Units("%"));
}
