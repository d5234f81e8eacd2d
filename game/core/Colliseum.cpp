/*
 * Works out the floor object and the level number on the first frame, then repaints the arena from
 * the material data. The number selects one entry, unset materials in it are replaced by defaults,
 * and the result goes to the mesh renderers of the floor and the tagged walls. GetMapCenter reads
 * the same floor pointer, so before that lookup it answers from whatever the field holds, or with
 * the component's own position.
 */
#include "game/core/Colliseum.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ColiseumData.h"
#include "game/core/LevelManager.h"
#include "game/core/Tags.h"

void Colliseum::OnWake() {
    ClaimOrDeactivate(*this);
}

void Colliseum::Fields(engine::FieldVisitor& v) {
    v.Field("outlinesEnable", outlinesEnable);
    v.Field("outlilneWidth", outlilneWidth, engine::field::AtLeast(0).Units("world units"));
    v.Field("outlineColor", outlineColor, engine::field::Range(0, 1));
    v.Field("outlineMode", outlineMode, engine::field::Range(0, 2));
    v.Field("outlineScripts", outlineScripts);
    v.Field("aiMoveRaduis", aiMoveRaduis, engine::field::AtLeast(0).Units("world units"));
    v.Field("data", data);
    v.Field("offset", offset, engine::field::Units("world units"));
    v.Field("drawPos", drawPos, engine::field::Units("world units"));
    v.Field("drawSize", drawSize, engine::field::AtLeast(0).Units("world units"));
    v.Field("ColiseumFloor", ColiseumFloor);
    v.Field("lvlNumver", lvlNumver, engine::field::AtLeast(0));
    v.Field("outlinesHere", outlinesHere);
}

// The outlines are the level tools' job; the materials are applied here so that a level's look follows its
// number in the chapter.
void Colliseum::OnFirstFrame() {
    // This scene skips everything below: the floor is not looked up, the level number keeps its
    // loaded value and no material is changed.
    if (scene().name() == "new_lvl_1") {
        engine::Log::Warning("Hello from coder, bro", &object());
        return;
    }
    ColiseumFloor = scene().FindWithTag(Tags::Floor);
    LevelManager* levels = LevelManager::Instance();
    // Without a LevelManager the arena counts as level 1 and uses the first entry.
    lvlNumver = levels ? levels->GetLevelNumber() : 1;
    ApplyMaterials();
}

namespace {

engine::Material* Either(engine::Material* chosen, engine::Material* fallback) {
    return chosen ? chosen : fallback;
}

void PaintObject(engine::SceneObject& object, engine::Material* material) {
    // A missing renderer or material leaves the object looking as it does.
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>(); renderer && material)
        renderer->SetMaterial(material);
}

}  // namespace

// The level's entry where the list has one, each unset material falling back to the default of its kind.
void Colliseum::ApplyMaterials() const {
    if (!data) return;
    // The lower bound is tested first, so the cast never sees a negative number. With 5 entries,
    // level 5 reads index 4 and level 6 gets an empty entry, so all three defaults apply.
    const bool listed = lvlNumver >= 1 && static_cast<std::size_t>(lvlNumver) <= data->coliseumMatsData.size();
    const ColiseumMatsData entry = listed ? data->coliseumMatsData[lvlNumver - 1] : ColiseumMatsData{};
    Paint(Tags::Wall, Either(entry.wallMat, data->wallMat_default));
    Paint(Tags::Wall_unbreakable, Either(entry.wallMat_ubreak, data->unbreakableMat_default));
    if (ColiseumFloor) PaintObject(*ColiseumFloor, Either(entry.floorMat, data->floorMat_default));
}

void Colliseum::Paint(std::string_view tag, engine::Material* material) const {
    for (engine::SceneObject* object : scene().FindAllWithTag(tag)) PaintObject(*object, material);
}

glm::vec3 Colliseum::GetMapCenter() const {
    return ColiseumFloor ? ColiseumFloor->transform().position() : transform().position();
}
