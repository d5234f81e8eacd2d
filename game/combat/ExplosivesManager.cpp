#include "game/combat/ExplosivesManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/Explosive.h"
#include "game/core/Tags.h"

void ExplosivesManager::Fields(engine::FieldVisitor& v) {
    v.Field("exlposives", exlposives);
}

void ExplosivesManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void ExplosivesManager::OnFirstFrame() {
    for (engine::SceneObject* obj : scene().FindAllWithTag(Tags::Explosive)) {
        Explosive* barrel = obj->GetComponent<Explosive>();
        if (!barrel || exlposivesDict.contains(obj)) continue;
        exlposives.push_back(obj);
        exlposivesDict.emplace(obj, barrel);
    }
}

Explosive* ExplosivesManager::Find(const engine::SceneObject* obj) const {
    const auto it = exlposivesDict.find(obj);
    return it == exlposivesDict.end() ? nullptr : it->second;
}

void ExplosivesManager::DamageExplosive(engine::SceneObject* obj) {
    if (Explosive* barrel = Find(obj)) barrel->Damage();
}
