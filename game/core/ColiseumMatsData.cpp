/*
 * Names the three materials of one arena entry for the field visitor.
 */
#include "game/core/ColiseumMatsData.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"

void ColiseumMatsData::Fields(engine::FieldVisitor& v) {
    v.Field("wallMat", wallMat);
    v.Field("wallMat_ubreak", wallMat_ubreak);
    v.Field("floorMat", floorMat);
}
