#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "game/bots/BotColor.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

// The bots' shared looks: the icon of every bot in the score table, the pool of names, the colour schemes in
// hand-out order, the name-plate flags and the damage and child materials.
class BotData : public engine::Asset {
  public:
    engine::Sprite* botsIcon = nullptr;
    std::vector<std::string> names;
    std::vector<BotColor> botsColors;
    std::vector<engine::Sprite*> botCountryFlags;
    engine::Material* defaultDamagedMaterial = nullptr;
    engine::Material* childMaterial = nullptr;
    engine::Material* botEnemyMaterial = nullptr;

    void Fields(engine::FieldVisitor& v) override;
};
