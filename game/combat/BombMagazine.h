#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

class BombMagPatron;

// The column of bomb-charge icons above the bomb button, lit up to the last charge.
class BombMagazine : public engine::Component {
  public:
    float offset = 1.0f;
    glm::vec4 bombColor{1.0f};
    glm::vec4 outlineColor{1.0f};
    glm::vec4 bombDiableColor{1.0f};
    const engine::Template* patronPrefab = nullptr;
    int chargesBombs = 0;
    std::vector<BombMagPatron*> scripts;
    bool test = false;
    bool testAdd = false;
    bool testRemove = false;

    void Fields(engine::FieldVisitor& v) override;

    // Builds `maxCharges` icons upwards, the first `curCharges` of them lit.
    void Setup(int curCharges, int maxCharges);
    void AddCharge();
    void RemoveCharge();

    // Index of the last lit icon, -1 when none is.
    int lastCharged() const { return charges; }

  private:
    void BuildIcons(int curCharges, int maxCharges);

    int charges = -1;
    float y = 0.0f;
};
