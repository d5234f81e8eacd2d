#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/Outline.h"

class ColiseumData;

namespace engine {
class Material;
}

// The arena: its floor, whose position is the centre the bots measure from, and the radius around that
// centre the bots keep to. With `data` set it paints the arena's walls, unbreakable walls and floor with
// the materials of its level number. The outline fields are carried for the level tools. One per scene.
class Colliseum : public engine::Component, public engine::SceneSingleton<Colliseum> {
  public:
    bool outlinesEnable = false;
    float outlilneWidth = 0.0f;
    engine::Color outlineColor{0.0f};
    engine::Outline::Mode outlineMode = engine::Outline::Mode::OutlineAll;
    float aiMoveRaduis = 10.0f;
    ColiseumData* data = nullptr;
    int lvlNumver = 0;

    void Fields(engine::FieldVisitor& v) override;

    // The floor's position; the arena's own position where the floor was not looked up (the first level)
    // or the scene has no object tagged "Floor".
    glm::vec3 GetMapCenter() const;
    // The distance from the centre at which a bot running away has surely left the walkable radius.
    float GetSuicideRange() const { return aiMoveRaduis + 2.0f; }

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    // Paints the mesh renderer of every object tagged `tag` with `material`, when there is one.
    void Paint(std::string_view tag, engine::Material* material) const;
    void ApplyMaterials() const;

    std::vector<engine::Outline*> outlineScripts;
    glm::vec3 offset{0.0f, 1.0f, 0.0f};
    glm::vec3 drawPos{0.0f};
    float drawSize = 0.3f;
    engine::SceneObject* ColiseumFloor = nullptr;
    bool outlinesHere = false;
};
