/*
 * Counts a wall's hits, changes its material as it weakens and takes it down once. Damage leads to
 * DestroyWall on the last hit, but DestroyWall can also be called directly, so `fallen_` guards
 * the fall itself.
 */
#include "game/combat/Wall.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/CombatLimits.h"
#include "game/combat/WallDeastroyFX_pool.h"
#include "game/combat/WallManager.h"
#include "game/core/EventManager.h"

void Wall::Fields(engine::FieldVisitor& v) {
    v.Field("useCustomHP", useCustomHP);
    v.Field("customHP", customHP, CombatLimits::kStartHitPoints);
    v.Field("destroyFX", destroyFX);
    v.Field("HP", HP, CombatLimits::kHitPoints);
    v.Field("mesh", mesh);
    v.Field("meshes", meshes);
    v.Field("myMat", myMat);
}

void Wall::OnFirstFrame() {
    mesh = object().GetComponent<engine::MeshRenderer>();
    if (!mesh) {
        meshes = object().GetComponentsInChildren<engine::MeshRenderer>(true);
        std::erase(meshes, nullptr);
    }
    // Overwrites any `HP` loaded through Fields, so the starting count comes from `customHP` or
    // the manager.
    HP = SceneryLookup::StartingHP(useCustomHP, customHP, WallManager::Instance(), &WallManager::wallHP);
}

void Wall::Damage() {
    // With HP 2, a hit leaves 1 and shows the material for 1. The next finds `before` at 1 and
    // fells the wall; later hits go below 0 and do nothing.
    const int before = HP--;
    if (HP >= 1) {
        if (const WallManager* manager = WallManager::Instance()) Show(manager->GetMaterialByHP(HP));
    } else if (before == 1) {
        DestroyWall();
    }
}

void Wall::DestroyWall() {
    if (fallen_) return;
    fallen_ = true;
    if (destroyFX)
        if (WallDeastroyFX_pool* pool = WallDeastroyFX_pool::Instance())
            pool->CreateFX(transform().position(), ShownMaterial());
    if (EventManager* bus = EventManager::Instance()) bus->RebakeNavMesh();
    object().SetActive(false);
}

void Wall::Show(engine::Material* material) {
    if (!material) return;
    if (mesh) {
        mesh->SetMaterial(material);
        return;
    }
    for (engine::MeshRenderer* renderer : meshes) renderer->SetMaterial(material);
}

engine::Material* Wall::ShownMaterial() const {
    if (mesh) return mesh->material();
    // Show gives all the child renderers the same material, so the first can speak for them.
    return meshes.empty() ? nullptr : meshes.front()->material();
}
