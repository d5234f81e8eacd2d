/*
 * Sends the boss object over the event bus: `main`, or this component's own object when `main` is
 * unset.
 */
#include "game/bots/Boss_amI.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/EventManager.h"

void Boss_amI::Fields(engine::FieldVisitor& v) {
    v.Field("iAmBoss", iAmBoss);
    v.Field("main", main, engine::field::Required());
}

void Boss_amI::OnFirstFrame() {
    if (!iAmBoss) return;
    if (const EventManager* bus = EventManager::Instance()) bus->IamBOSS(main ? main : &object());
}
