#pragma once

#include <glm/glm.hpp>

namespace engine {
class FieldVisitor;
class Material;
}  // namespace engine

// One colour scheme handed to a bot: the colour of its name and marker, the material of its death pieces,
// burst and podium figure, and the material it flashes in when damaged (may be empty).
struct BotColor {
    glm::vec4 color{1.0f};
    engine::Material* material = nullptr;
    engine::Material* materialDamaged = nullptr;

    void Fields(engine::FieldVisitor& v);
};
