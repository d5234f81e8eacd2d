/*
 * Keeps the effects of bomb places in step with the pickups on them. PlaceAdded stores each
 * place's BombSpawn, and PlaceFilled and PlaceFreed later use the place's index to switch its
 * effect.
 */
#include "game/pickups/Bomb_item_spawner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/Tags.h"
#include "game/pickups/BombSpawn.h"

void Bomb_item_spawner::Fields(engine::FieldVisitor& v) {
    LeadingFields(v);
    v.Field("scripts", scripts);
    TrailingFields(v);
}

void Bomb_item_spawner::OnWake() {
    ClaimOrDeactivate(*this);
}

void Bomb_item_spawner::OnFirstFrame() {
    Start(Tags::BombSpawnerPlace);
}

void Bomb_item_spawner::PlaceAdded(engine::SceneObject& place) {
    BombSpawn* script = place.GetComponent<BombSpawn>();
    if (!script)
        engine::Log::Error("Bomb_item_spawner: bomb place " + place.Path() + " has no BombSpawn; it shows no effect",
                           &place);
    // Stored even when null, so that a place without a script still takes a slot and later indices
    // do not shift.
    scripts.push_back(script);
    ShowFx(scripts.size() - 1, false);
}

void Bomb_item_spawner::PlaceFilled(std::size_t index) {
    ShowFx(index, true);
}

void Bomb_item_spawner::PlaceFreed(std::size_t index) {
    ShowFx(index, false);
}

void Bomb_item_spawner::ShowFx(std::size_t index, bool state) {
    // Null slots are skipped; their error was logged when the place was added.
    if (BombSpawn* script = scripts[index]) script->FxEnable(state);
}
