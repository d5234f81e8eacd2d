#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/core/PlatformMaterials.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The list of the arena's floor platforms, in hierarchy order, made on the first frame from the object that
// holds them all. One per scene.
class Ingame_platform_creator : public engine::Component, public engine::SceneSingleton<Ingame_platform_creator> {
  public:
    std::vector<engine::Transform*> platformsList;
    std::vector<PlatformMaterials> platformMaterials;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    std::string allPlatformsName = "PLATFORMS";
    engine::SceneObject* allPlats = nullptr;
};
