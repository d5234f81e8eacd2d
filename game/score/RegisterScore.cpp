#include "game/score/RegisterScore.h"

#include "engine/core/ComponentRegistry.h"
#include "game/score/ScoreManager.h"

void RegisterScoreComponents() {
    engine::ComponentRegistry::Instance().Register<ScoreManager>("ScoreManager");
}
