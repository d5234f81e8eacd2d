#pragma once

#include "engine/core/SceneSingleton.h"
#include "game/pickups/PickupSpawner.h"

// Keeps one rune on every rune place (tag "RunePlace") and puts a new one there a cooldown after its rune was
// taken. The bots' movement reads `runeInPlaces` to find health runes. One per scene.
class RuneManager : public PickupSpawner, public engine::SceneSingleton<RuneManager> {
  public:
    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;
};
