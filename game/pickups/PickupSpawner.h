#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

// One entry of a spawner's map: a pickup lying in the arena and the place it lies on.
struct PlacedPickup {
    engine::SceneObject* rune = nullptr;
    engine::SceneObject* place = nullptr;

    void Fields(engine::FieldVisitor& v);
};

// What the rune manager and the bomb-charge spawner share: a list of places found by tag, one pickup per
// place, drawn at random from `runePrefabs`, and a new one a cooldown after the last was taken. The clock
// runs every physics step from the scene's first, match or no match. `runeInPlaces` keeps the pickups in the
// order they were spawned, so that searches over it are the same on every run.
class PickupSpawner : public engine::Component {
  public:
    std::vector<const engine::Template*> runePrefabs;
    bool randomColdown = false;
    float spawnColdown = 2.0f;
    glm::vec3 createOffset{0.0f};
    std::vector<engine::SceneObject*> places;
    std::vector<float> timers;
    std::vector<bool> spawned;
    std::vector<PlacedPickup> runeInPlaces;

    // Bus handler of OnRuneTaken: the place of a pickup of this spawner is free again and its clock runs.
    // Any other taken object changes nothing.
    void RuneTaken(engine::SceneObject* rune, engine::SceneObject* picker);

    // The place `rune` lies on; null when it is not one of this spawner's lying pickups.
    engine::SceneObject* PlaceOf(const engine::SceneObject* rune) const;

  protected:
    // The fields before `places`, and from `timers` on (a subclass may declare its own in between).
    void LeadingFields(engine::FieldVisitor& v);
    void TrailingFields(engine::FieldVisitor& v);

    // Subscribes to OnRuneTaken and collects every active object tagged `tag`, in scene order.
    void Start(std::string_view placeTag);
    void OnPhysicsStep() override;

    virtual void PlaceAdded(engine::SceneObject& place) { (void)place; }
    virtual void PlaceFilled(std::size_t index) { (void)index; }
    virtual void PlaceFreed(std::size_t index) { (void)index; }

  private:
    float DrawCooldown();
    void SpawnOn(std::size_t index);
};
