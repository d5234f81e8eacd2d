/*
 * Adds the player to the score table on its first frame and marks that entry as the player's. If a
 * manager or the field is absent, it logs an error and changes nothing.
 */
#include "game/score/ScoreTableAdd_player.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/player/PlayerManager.h"
#include "game/score/ScoreManager.h"

void ScoreTableAdd_player::Fields(engine::FieldVisitor& v) {
    v.Field("main", main, engine::field::Required());
}

void ScoreTableAdd_player::OnFirstFrame() {
    ScoreManager* scores = ScoreManager::Instance();
    const PlayerManager* players = PlayerManager::Instance();
    if (!scores || !players || !main) {
        engine::Log::Error(
            "ScoreTableAdd_player: needs a ScoreManager and a PlayerManager in the scene and field 'main'", &object());
        return;
    }
    // Read once, so the nickname list and playerName hold the same text.
    const std::string name = players->GetPlayerName();
    scores->AddGamer(main, name);
    scores->player = main;
    scores->playerName = name;
}
