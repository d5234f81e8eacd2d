#include "game/bots/Levels_boss.h"

#include "engine/core/FieldVisitor.h"

void Levels_boss::OnWake() {
    ClaimOrDeactivate(*this);
}

void Levels_boss::Fields(engine::FieldVisitor& v) {
    v.Field("boss", boss);
}

bool Levels_boss::IsBossLevel() {
    const Levels_boss* instance = Instance();
    return instance && instance->boss;
}
