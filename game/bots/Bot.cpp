#include "game/bots/Bot.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/bots/Bot_bomb.h"
#include "game/bots/Bot_death.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/Bot_move_order.h"
#include "game/bots/stickmanDeath_parts.h"
#include "game/combat/Hitpoints.h"
#include "game/core/GameSettings.h"
#include "game/core/Tags.h"

// Every link to another part of the fighter is tested before use: the boss and other special fighters are
// built from the same component without some of the parts (no bomb brain, no outline, no death pieces).

namespace {
constexpr std::string_view kPatrolPointName = "Patrol_point";
}

void Bot::Fields(engine::FieldVisitor& v) {
    v.Field("team", team, engine::field::Range(0, 2));
    v.Field("useViewIndicator", useViewIndicator);
    v.Field("outlinesEnable", outlinesEnable);
    v.Field("outlineColor", outlineColor, engine::field::Range(0, 1));
    v.Field("patrolMode", patrolMode);
    v.Field("patrolRadius", patrolRadius, engine::field::AtLeast(0).Units("world units"));
    v.Field("patrolPoint", patrolPoint);
    v.Field("childMode", childMode);
    v.Field("childBomb", childBomb);
    v.Field("childCdBomb", childCdBomb, engine::field::AtLeast(0).Units("s"));
    v.Field("childThroPower", childThroPower, engine::field::AtLeast(0));
    v.Field("haterChance", haterChance, engine::field::Range(0, 100).Units("%"));
    v.Field("sucideChance", sucideChance, engine::field::Range(0, 100).Units("%"));
    v.Field("botColorData", botColorData);
    v.Field("explodeMe", explodeMe);
    v.Field("killMeByPlayer", killMeByPlayer);
    v.Field("damageMe", damageMe);
    v.Field("suicide", suicide);
    v.Field("mesh", mesh);
    v.Field("outline", outline);
    v.Field("viewObject", viewObject);
    v.Field("choldeModeObject", choldeModeObject);
    v.Field("hp", hp);
    v.Field("deathParts", deathParts);
    v.Field("moveAI", moveAI);
    v.Field("bombScript", bombScript);
    v.Field("deathScript", deathScript);
}

// A tied-up child throws its own lighter bombs and is not pushed about when it dies.
void Bot::OnWake() {
    if (!childMode) return;
    if (bombScript) {
        bombScript->bombPrefab = childBomb;
        bombScript->chargeCooldown = childCdBomb;
        bombScript->throwPower = childThroPower;
    }
    if (deathScript) deathScript->pushAway = false;
    if (outline) outline->SetEnabled(false);
}

void Bot::OnFirstFrame() {
    if (viewObject) viewObject->SetActive(useViewIndicator);
    SetupOutline();
    if (patrolMode) SetupPatrol();
    if (!object().CompareTag(Tags::Bot)) return;
    Register();
    RollRoles();
    if (choldeModeObject) choldeModeObject->SetActive(childMode);
}

void Bot::SetupOutline() {
    if (!outline) return;
    if (!outlinesEnable) {
        outline->SetEnabled(false);
        return;
    }
    // The boss keeps the outline it was given; a child's was switched off when it woke.
    if (object().CompareTag(Tags::BOSS) || childMode) return;
    if (const GameSettings* settings = GameSettings::Instance())
        outlineColor = team == BotsTeam::PlayerTeam ? settings->friendlyHpColor : settings->enemyHpColor;
    outline->SetColor(outlineColor);
    outline->SetEnabled(true);
}

// The patrol centre stays where the bot started: it is taken off the bot before the bot moves.
void Bot::SetupPatrol() {
    engine::SceneObject* point = object().FindChild(kPatrolPointName);
    if (!point) point = &scene().CreateObject(std::string(kPatrolPointName), &object());
    point->SetParent(nullptr);
    patrolPoint = point;
    if (moveAI) moveAI->PatrolMode(&point->transform(), patrolRadius);
}

void Bot::Register() {
    Bot_manager* registry = Bot_manager::Instance();
    if (!registry) {
        engine::Log::Error("Bot: the scene has no Bot_manager to register with", &object());
        return;
    }
    botColorData = registry->SETUP_GetBotColorData(&object(), team);
    if (deathParts) deathParts->Setup(botColorData.material);
    // The body wears its scheme too, so a bot looks like its name, marker and podium figure. The damage
    // flash starts later on the same frame and takes this as the body's own material.
    if (mesh && botColorData.material) mesh->SetMaterial(botColorData.material);
}

// Both rolls are always drawn, so the random sequence does not depend on which parts the bot has.
void Bot::RollRoles() {
    engine::Random& random = scene().random();
    if (random.Percent() < haterChance) {
        if (moveAI) moveAI->iAmHater();
        if (bombScript) bombScript->iAmHater();
    }
    if (random.Percent() < sucideChance && !childMode && moveAI) moveAI->IAmSucider();
}
