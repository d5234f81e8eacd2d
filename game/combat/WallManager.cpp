/*
 * Builds a map from scene objects to their walls on the first frame, one registration per wall
 * tag, and routes hits, kills and lookups through it. An object missing from the map makes those
 * calls do nothing or return null.
 */
#include "game/combat/WallManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"
#include "game/combat/CombatLimits.h"
#include "game/combat/Wall.h"
#include "game/core/Tags.h"

void WallManager::Fields(engine::FieldVisitor& v) {
    v.Field("wallHP", wallHP, CombatLimits::kStartHitPoints);
    v.Field("useDamagedMaterials", useDamagedMaterials);
    v.Field("materials", materials);
    v.Field("walls", walls);
}

void WallManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void WallManager::OnFirstFrame() {
    SceneryLookup::Register(scene(), Tags::Wall, walls, wallsDict);
    SceneryLookup::Register(scene(), Tags::Wall_unbreakable, walls, wallsDict);
}

Wall* WallManager::Find(const engine::SceneObject* obj) const {
    return SceneryLookup::Find(wallsDict, obj);
}

void WallManager::DamageWall(engine::SceneObject* wall) {
    if (Wall* w = Find(wall)) w->Damage();
}

void WallManager::KillWall(engine::SceneObject* wall) {
    if (Wall* w = Find(wall)) w->DestroyWall();
}

engine::Material* WallManager::GetMaterialByHP(int hp) const {
    // With three materials, hp 3 gives materials[2] and hp 4 gives null; hp below 1 stops here
    // before the subtraction.
    if (!useDamagedMaterials || hp < 1 || static_cast<int>(materials.size()) < hp) return nullptr;
    return materials[static_cast<std::size_t>(hp - 1)];
}
