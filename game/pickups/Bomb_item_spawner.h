#pragma once

#include <vector>

#include "engine/core/SceneSingleton.h"
#include "game/pickups/PickupSpawner.h"

class BombSpawn;

// Keeps one bomb-charge pickup on every bomb place (tag "BombSpawnerPlace") and shows the place's effect
// while one lies there. The bots' movement reads `runeInPlaces` to find pickups. One per scene.
class Bomb_item_spawner : public PickupSpawner, public engine::SceneSingleton<Bomb_item_spawner> {
  public:
    // Each place's BombSpawn, parallel to `places` (null for a place without one, reported at start).
    std::vector<BombSpawn*> scripts;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

    void PlaceAdded(engine::SceneObject& place) override;
    void PlaceFilled(std::size_t index) override;
    void PlaceFreed(std::size_t index) override;

  private:
    void ShowFx(std::size_t index, bool state);
};
