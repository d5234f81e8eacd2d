#include "game/score/ScoreManager.h"

#include "engine/core/FieldVisitor.h"

void ScoreManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void ScoreManager::Fields(engine::FieldVisitor& v) {
    v.Field("gamers", gamers);
    v.Field("nicknames", nicknames);
    v.Field("points", points);
}

void ScoreManager::AddGamer(engine::SceneObject* gamer, const std::string& nickname) {
    gamers.push_back(gamer);
    nicknames.push_back(nickname);
    points.push_back(0);
    alive.push_back(true);
}

engine::SceneObject* ScoreManager::GetTopScoreGamer() const {
    int best = -999;
    engine::SceneObject* top = nullptr;
    for (std::size_t i = 0; i < gamers.size() && i < points.size() && i < alive.size(); ++i)
        if (points[i] > best && alive[i]) {
            best = points[i];
            top = gamers[i];
        }
    return top;
}
