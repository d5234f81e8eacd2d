#include "game/bots/Bot.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/combat/Hitpoints.h"

void Bot::Fields(engine::FieldVisitor& v) {
    v.Field("team", team);
    v.Field("useViewIndicator", useViewIndicator);
    v.Field("outlinesEnable", outlinesEnable);
    v.Field("outlineColor", outlineColor);
    v.Field("patrolMode", patrolMode);
    v.Field("patrolRadius", patrolRadius);
    v.Field("patrolPoint", patrolPoint);
    v.Field("childMode", childMode);
    v.Field("childBomb", childBomb);
    v.Field("childCdBomb", childCdBomb);
    v.Field("childThroPower", childThroPower);
    v.Field("haterChance", haterChance);
    v.Field("sucideChance", sucideChance);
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
}

void Bot::OnWake() {}

void Bot::OnFirstFrame() {}
