/*
 * Lists the level materials and the three defaults under the names by which the field visitor
 * knows them.
 */
#include "game/core/ColiseumData.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"

void ColiseumData::Fields(engine::FieldVisitor& v) {
    v.Field("coliseumMatsData", coliseumMatsData);
    v.Field("unbreakableMat_default", unbreakableMat_default);
    v.Field("wallMat_default", wallMat_default);
    v.Field("floorMat_default", floorMat_default);
}
