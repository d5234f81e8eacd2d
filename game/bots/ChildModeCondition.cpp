#include "game/bots/ChildModeCondition.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

void ChildModeCondition::OnWake() {
    ClaimOrDeactivate(*this);
}

void ChildModeCondition::Fields(engine::FieldVisitor& v) {
    v.Field("childsInScene", childsInScene);
}

bool ChildModeCondition::AmIChild(const engine::SceneObject* obj) const {
    return std::find(childsInScene.begin(), childsInScene.end(), obj) != childsInScene.end();
}

bool ChildModeCondition::IsChild(const engine::SceneObject* obj) {
    const ChildModeCondition* instance = Instance();
    return instance && instance->AmIChild(obj);
}
