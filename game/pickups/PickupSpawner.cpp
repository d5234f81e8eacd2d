/*
 * Runs a refill clock for each place and records which pickup lies where. Start appends to places,
 * spawned and timers together, so one index addresses the same place in all three. OnPhysicsStep
 * counts down the free places, then marks a place filled and instantiates a random template there.
 * When a taken event names a recorded pickup, RuneTaken frees its place and drops the record.
 * Subclasses follow along through PlaceAdded, PlaceFilled and PlaceFreed.
 */
#include "game/pickups/PickupSpawner.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "game/core/EventManager.h"

void PlacedPickup::Fields(engine::FieldVisitor& v) {
    v.Field("rune", rune);
    v.Field("place", place);
}

void PickupSpawner::LeadingFields(engine::FieldVisitor& v) {
    v.Field("runePrefabs", runePrefabs, engine::field::Required());
    v.Field("randomColdown", randomColdown);
    v.Field("spawnColdown", spawnColdown, engine::field::AtLeast(0).Units("s"));
    v.Field("createOffset", createOffset, engine::field::Units("world units"));
    v.Field("places", places);
}

void PickupSpawner::TrailingFields(engine::FieldVisitor& v) {
    v.Field("timers", timers, engine::field::Units("s"));
    // The visitor knows no list of bools: the flags travel as 0 and 1.
    std::vector<int> flags(spawned.begin(), spawned.end());
    v.Field("spawned", flags);
    spawned.assign(flags.begin(), flags.end());
    v.Field("runeInPlaces", runeInPlaces);
}

void PickupSpawner::Start(std::string_view placeTag) {
    EventManager* bus = EventManager::Instance();
    if (bus)
        bus->OnRuneTaken.Subscribe(this, &PickupSpawner::RuneTaken);
    else
        engine::Log::Error(std::string(typeName()) + ": the scene has no EventManager; no place is ever refilled",
                           &object());
    for (engine::SceneObject* place : scene().FindAllWithTag(placeTag)) {
        places.push_back(place);
        spawned.push_back(false);
        // Zero means due at once, so a new place is filled on the next physics step.
        timers.push_back(0.0f);
        PlaceAdded(*place);
    }
}

void PickupSpawner::OnPhysicsStep() {
    const float step = scene().time().fixedDeltaTime;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (spawned[i]) continue;
        // The step that uses up the timer does not spawn yet: from 2 s with 0.5 s steps, four
        // steps reach 0 and the fifth spawns.
        if (timers[i] > 0.0f) {
            timers[i] -= step;
            continue;
        }
        // Drawn at spawn time, but it starts to count only once the pickup is taken, because
        // filled places are skipped above.
        timers[i] = DrawCooldown();
        spawned[i] = true;
        PlaceFilled(i);
        SpawnOn(i);
    }
}

float PickupSpawner::DrawCooldown() {
    // With spawnColdown 2 the random wait lies between 1 and 2 seconds.
    return randomColdown ? scene().random().Range(spawnColdown * 0.5f, spawnColdown) : spawnColdown;
}

void PickupSpawner::SpawnOn(std::size_t index) {
    if (runePrefabs.empty()) return;
    const engine::Template* prefab =
        runePrefabs[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(runePrefabs.size())))];
    if (!prefab) return;
    const glm::vec3 at = places[index]->transform().position() + createOffset;
    engine::SceneObject& copy = prefab->Instantiate(scene(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    runeInPlaces.push_back({&copy, places[index]});
}

void PickupSpawner::RuneTaken(engine::SceneObject* rune, engine::SceneObject*) {
    // Looked up before the record is erased below, since that record is the only link from a
    // pickup to its place.
    const engine::SceneObject* place = PlaceOf(rune);
    if (!place) return;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i] != place) continue;
        spawned[i] = false;
        PlaceFreed(i);
    }
    std::erase_if(runeInPlaces, [rune](const PlacedPickup& entry) { return entry.rune == rune; });
}

engine::SceneObject* PickupSpawner::PlaceOf(const engine::SceneObject* rune) const {
    for (const PlacedPickup& entry : runeInPlaces)
        if (entry.rune == rune) return entry.place;
    return nullptr;
}
