#include "game/combat/WallManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/combat/Wall.h"
#include "game/core/Tags.h"

void WallManager::Fields(engine::FieldVisitor& v) {
    v.Field("wallHP", wallHP);
    v.Field("useDamagedMaterials", useDamagedMaterials);
    v.Field("materials", materials);
    v.Field("walls", walls);
}

void WallManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void WallManager::OnFirstFrame() {
    RegisterTagged(Tags::Wall.data());
    RegisterTagged(Tags::Wall_unbreakable.data());
}

void WallManager::RegisterTagged(const char* tag) {
    for (engine::SceneObject* obj : scene().FindAllWithTag(tag)) {
        Wall* wall = obj->GetComponent<Wall>();
        if (!wall || wallsDict.contains(obj)) continue;
        walls.push_back(obj);
        wallsDict.emplace(obj, wall);
    }
}

Wall* WallManager::Find(const engine::SceneObject* obj) const {
    const auto it = wallsDict.find(obj);
    return it == wallsDict.end() ? nullptr : it->second;
}

void WallManager::DamageWall(engine::SceneObject* wall) {
    if (Wall* w = Find(wall)) w->Damage();
}

void WallManager::KillWall(engine::SceneObject* wall) {
    if (Wall* w = Find(wall)) w->DestroyWall();
}

engine::Material* WallManager::GetMaterialByHP(int hp) const {
    if (!useDamagedMaterials || hp < 1 || static_cast<int>(materials.size()) < hp) return nullptr;
    return materials[static_cast<std::size_t>(hp - 1)];
}
