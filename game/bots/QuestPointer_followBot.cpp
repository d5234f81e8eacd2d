/*
 * Passes a target's position on to a screen pointer, and leaves the pointer untouched while either
 * reference is unset.
 */
#include "game/bots/QuestPointer_followBot.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScreenPointer.h"

void QuestPointer_followBot::Fields(engine::FieldVisitor& v) {
    v.Field("questPointer", questPointer, engine::field::Required());
    v.Field("target", target);
}

void QuestPointer_followBot::OnPhysicsStep() {
    if (!questPointer || !target) return;
    const bool present = target->object().activeInHierarchy();
    // Activation comes before Show, so Show reaches a pointer that is already active.
    questPointer->object().SetActive(present);
    if (present) questPointer->Show(target->position());
}
