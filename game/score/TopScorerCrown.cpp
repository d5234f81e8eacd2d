/*
 * Swaps hat for crown on the living top scorer.
 */
#include "game/score/TopScorerCrown.h"

#include "engine/core/SceneObject.h"
#include "game/score/ScoreManager.h"

void TopScorerCrown::PutOn(const engine::SceneObject* wearer, engine::SceneObject* crown, engine::SceneObject* hat) {
    const ScoreManager* scores = ScoreManager::Instance();
    // Without the wearer test, a null wearer would match the null returned when nobody is alive.
    if (!scores || !wearer || scores->GetTopScoreGamer() != wearer) return;
    if (crown) crown->SetActive(true);
    if (hat) hat->SetActive(false);
}
