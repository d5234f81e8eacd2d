/*
 * Holds a fighter's settings and pushes them out into its other parts in two stages. Waking hands
 * the child's bomb and death settings over; the first frame then sets up the outline and the
 * patrol and, for objects tagged as bots, registers with the manager and rolls the roles.
 */
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/bots/BotColor.h"
#include "game/core/BotsTeam.h"

namespace engine {
class MeshRenderer;
class Outline;
class SceneObject;
class Template;
}  // namespace engine

class Bot_bomb;
class Bot_death;
class Bot_move_order;
class Hitpoints;
class stickmanDeath_parts;

// A computer-controlled fighter's identity and the links to its other parts: its side, its roles (patroller,
// hater, suicider, tied-up child), its colour scheme from the registry and its looks.
class Bot : public engine::Component {
  public:
    BotsTeam team = BotsTeam::NoTeam;
    bool useViewIndicator = false;
    bool outlinesEnable = false;
    // Replaced by the friendly or enemy colour from the game settings, if there are any, except on
    // the boss and on children.
    glm::vec4 outlineColor{0.0f};
    bool patrolMode = false;
    float patrolRadius = 0.0f;
    // Filled in by SetupPatrol in patrol mode.
    engine::SceneObject* patrolPoint = nullptr;
    bool childMode = false;
    const engine::Template* childBomb = nullptr;
    float childCdBomb = 0.0f;
    float childThroPower = 0.0f;
    // Compared with a draw from 0 to 99, so 25 passes on 0 to 24 and 0 never passes.
    int haterChance = 0;
    int sucideChance = 0;
    BotColor botColorData;
    bool explodeMe = false;
    bool killMeByPlayer = false;
    bool damageMe = false;
    bool suicide = false;
    engine::MeshRenderer* mesh = nullptr;
    engine::Outline* outline = nullptr;
    engine::SceneObject* viewObject = nullptr;
    engine::SceneObject* choldeModeObject = nullptr;
    Hitpoints* hp = nullptr;
    stickmanDeath_parts* deathParts = nullptr;
    Bot_move_order* moveAI = nullptr;
    Bot_bomb* bombScript = nullptr;
    Bot_death* deathScript = nullptr;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    void SetupOutline();
    void SetupPatrol();
    void Register();
    void RollRoles();
};
