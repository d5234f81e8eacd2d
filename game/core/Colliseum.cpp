#include "game/core/Colliseum.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/ColiseumData.h"
#include "game/core/LevelManager.h"
#include "game/core/Tags.h"

void Colliseum::OnWake() { ClaimOrDeactivate(*this); }

void Colliseum::Fields(engine::FieldVisitor& v) {
    v.Field("outlinesEnable", outlinesEnable);
    v.Field("outlilneWidth", outlilneWidth);
    v.Field("outlineColor", outlineColor);
    v.Field("outlineMode", outlineMode);
    v.Field("outlineScripts", outlineScripts);
    v.Field("aiMoveRaduis", aiMoveRaduis);
    v.Field("data", data);
    v.Field("offset", offset);
    v.Field("drawPos", drawPos);
    v.Field("drawSize", drawSize);
    v.Field("ColiseumFloor", ColiseumFloor);
    v.Field("lvlNumver", lvlNumver);
    v.Field("outlinesHere", outlinesHere);
}

// During play only the floor and the level number are looked up; the styling is the level tools' job.
void Colliseum::OnFirstFrame() {
    if (scene().name() == "new_lvl_1") {
        engine::Log::Warning("Hello from coder, bro", &object());
        return;
    }
    ColiseumFloor = scene().FindWithTag(Tags::Floor);
    LevelManager* levels = LevelManager::Instance();
    lvlNumver = levels ? levels->GetLevelNumber() : 1;
}

glm::vec3 Colliseum::GetMapCenter() const {
    return ColiseumFloor ? ColiseumFloor->transform().position() : transform().position();
}
