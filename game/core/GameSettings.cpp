/*
 * Claims the scene's settings slot and names the match switches, colours, materials and interface
 * flags for the field visitor, with limits on the round time and colours.
 */
#include "game/core/GameSettings.h"

#include "engine/render/Material.h"

void GameSettings::OnWake() {
    ClaimOrDeactivate(*this);
}

void GameSettings::Fields(engine::FieldVisitor& v) {
    v.Field("collectChildToWIn", collectChildToWIn);
    v.Field("useTimer", useTimer);
    // The lower bound of 1 matters to GameRoundTimer, which reports time over immediately when it
    // starts from 0.
    v.Field("roundTimeSeconds", roundTimeSeconds, engine::field::AtLeast(1).Units("s"));
    v.Field("bombsRequireCharges", bombsRequireCharges);
    v.Field("heartsUI", heartsUI);
    v.Field("nicknamessUI", nicknamessUI);
    v.Field("friendlyFire", friendlyFire);
    // The range holds for the colour's components, not for the colour as a whole.
    v.Field("playerHpColor", playerHpColor, engine::field::Range(0, 1));
    v.Field("friendlyHpColor", friendlyHpColor, engine::field::Range(0, 1));
    v.Field("enemyHpColor", enemyHpColor, engine::field::Range(0, 1));
    v.Field("noTeamMatEditor", noTeamMatEditor);
    v.Field("frindlyMatEditor", frindlyMatEditor);
    v.Field("enemyMatEditor", enemyMatEditor);
    v.Field("liveRatingUI", liveRatingUI);
    v.Field("killBarUI", killBarUI);
    v.Field("goldUI", goldUI);
    v.Field("botsALiveUI", botsALiveUI);
    v.Field("childsUI", childsUI);
    v.Field("teamDeathMatch", teamDeathMatch);
}
