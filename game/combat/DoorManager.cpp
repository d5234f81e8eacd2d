#include "game/combat/DoorManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/Door.h"
#include "game/core/Tags.h"

void DoorManager::Fields(engine::FieldVisitor& v) {
    v.Field("doors", doors);
    v.Field("doorHP", doorHP);
}

void DoorManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void DoorManager::OnFirstFrame() {
    for (engine::SceneObject* obj : scene().FindAllWithTag(Tags::Door)) {
        Door* door = obj->GetComponent<Door>();
        if (!door || doorsDict.contains(obj)) continue;
        doors.push_back(obj);
        doorsDict.emplace(obj, door);
    }
}

Door* DoorManager::Find(const engine::SceneObject* obj) const {
    const auto it = doorsDict.find(obj);
    return it == doorsDict.end() ? nullptr : it->second;
}

void DoorManager::DamageDoor(engine::SceneObject* door, glm::vec3 from) {
    if (Door* d = Find(door)) d->Damage(from);
}
