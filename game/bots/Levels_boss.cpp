#include "game/bots/Levels_boss.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"

void Levels_boss::OnWake() {
    if (ClaimOrDeactivate(*this)) Subscribe();
}

// A level whose bus wakes after this component is heard from here instead; the boss still announces itself
// later, on its own first frame, once this one has run.
void Levels_boss::OnFirstFrame() {
    if (!subscribed && !Subscribe()) engine::Log::Error("Levels_boss: the scene has no EventManager", &object());
}

bool Levels_boss::Subscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return false;
    bus->OnIamBOSS.Subscribe(this, &Levels_boss::BossHere);
    bus->OnTargetKiiledBy.Subscribe(this, &Levels_boss::TargetKilled);
    subscribed = true;
    return true;
}

void Levels_boss::Fields(engine::FieldVisitor& v) {
    v.Field("boss", boss);
}

bool Levels_boss::IsBossLevel() {
    return Boss() != nullptr;
}

engine::SceneObject* Levels_boss::Boss() {
    const Levels_boss* instance = Instance();
    return instance ? instance->boss : nullptr;
}

void Levels_boss::BossHere(engine::SceneObject* bossObject) {
    boss = bossObject;
    if (const EventManager* bus = EventManager::Instance()) bus->ThisIsBossLevel(boss);
}

// The boss dies once; a second report of its death ends nothing again.
void Levels_boss::TargetKilled(engine::SceneObject* target, engine::SceneObject*) {
    if (!boss || target != boss || bossKilled) return;
    bossKilled = true;
    if (const EventManager* bus = EventManager::Instance()) {
        bus->GameOver();
        bus->AllHappy();
    }
}
