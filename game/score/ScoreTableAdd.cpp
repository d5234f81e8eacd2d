/*
 * Adds one bot to the score table on its first frame. If the ScoreManager or either field is
 * absent, it logs an error and the bot gets no entry.
 */
#include "game/score/ScoreTableAdd.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/bots/Bot_name.h"
#include "game/score/ScoreManager.h"

void ScoreTableAdd::Fields(engine::FieldVisitor& v) {
    v.Field("main", main, engine::field::Required());
    v.Field("botName", botName, engine::field::Required());
}

void ScoreTableAdd::OnFirstFrame() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores || !main || !botName) {
        engine::Log::Error("ScoreTableAdd: needs a ScoreManager in the scene and fields 'main' and 'botName'",
                           &object());
        return;
    }
    // The table stores a copy, so a later change of currentName does not reach it.
    scores->AddGamer(main, botName->currentName);
}
