#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Asset.h"

namespace engine {
class Sprite;
}

// The player's profile, shared by every scene: icon, name and colour shown in tables and feeds.
class PlayerData : public engine::Asset {
  public:
    engine::Sprite* playerIcon = nullptr;
    std::string playerName;
    glm::vec4 playerColor{1.0f};

    void Fields(engine::FieldVisitor& v) override;
};
