/*
 * Binds eight component classes to text names in the engine's shared registry. TopScorerCrown has
 * no entry because it is a plain class with one static function.
 */
#include "game/score/RegisterScore.h"

#include "engine/core/ComponentRegistry.h"
#include "game/score/KillBar_ui.h"
#include "game/score/LineWin_ui.h"
#include "game/score/Piedestal.h"
#include "game/score/ScoreManager.h"
#include "game/score/ScoreTableAdd.h"
#include "game/score/ScoreTableAdd_player.h"
#include "game/score/ScoreTable_ui.h"
#include "game/score/WinScore_ui.h"

void RegisterScoreComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The name is a separate string, so renaming a class does not change it.
    registry.Register<ScoreManager>("ScoreManager");
    registry.Register<ScoreTableAdd>("ScoreTableAdd");
    registry.Register<ScoreTableAdd_player>("ScoreTableAdd_player");
    registry.Register<ScoreTable_ui>("ScoreTable_ui");
    registry.Register<KillBar_ui>("KillBar_ui");
    registry.Register<WinScore_ui>("WinScore_ui");
    registry.Register<LineWin_ui>("LineWin_ui");
    registry.Register<Piedestal>("Piedestal");
}
