/*
 * Ties the shared spawner to the rune tag and claims the scene's single slot.
 */
#include "game/pickups/RuneManager.h"

#include "game/core/Tags.h"

void RuneManager::Fields(engine::FieldVisitor& v) {
    LeadingFields(v);
    TrailingFields(v);
}

void RuneManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void RuneManager::OnFirstFrame() {
    Start(Tags::RunePlace);
}
