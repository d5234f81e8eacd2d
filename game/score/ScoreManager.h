#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class SceneObject;
}

// The per-fighter score table: parallel lists, entry i of each for the i-th registered fighter. Fighters are
// never removed, so an index never changes. Points come from damage dealt, kills and pickups taken; the boss
// is never registered and never scores. One per scene.
class ScoreManager : public engine::Component, public engine::SceneSingleton<ScoreManager> {
  public:
    int kill = 0;
    int damageTarget = 0;
    int runePickup = 0;
    bool increaseSize = false;
    float maxSize = 1.4f;
    int maxPoints = 100;
    std::vector<engine::SceneObject*> gamers;
    std::vector<std::string> nicknames;
    std::vector<int> points;
    std::vector<bool> alive;
    engine::SceneObject* player = nullptr;
    std::string playerName;

    void Fields(engine::FieldVisitor& v) override;

    // Appends the fighter with 0 points, alive.
    void AddGamer(engine::SceneObject* gamer, const std::string& nickname);
    // The living fighter with the most points; ties go to the earlier registered one. Null when no registered
    // fighter is alive: nobody is crowned when everybody died.
    engine::SceneObject* GetTopScoreGamer() const;
    // The index of the first entry for `gamer`, or -1.
    int GetGamer(const engine::SceneObject* gamer) const;
    // Indices of every registered fighter, best first; ties keep registration order.
    std::vector<int> Ranking() const;

    // Bus handlers. An award for a fighter that was never registered gives nobody points and is reported once
    // per fighter as a set-up error; a kill by such a fighter still records the victim's death.
    void DamageTarget(engine::SceneObject* target, int dmg, engine::SceneObject* damageR);
    void TargetKilledBy(engine::SceneObject* target, engine::SceneObject* killeR);
    void RuneTakenBy(engine::SceneObject* rune, engine::SceneObject* runePicker);

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    // The index of a fighter about to be awarded or recorded; -1 (reported once) when unregistered.
    int RegisteredIndex(engine::SceneObject* gamer, const char* what);
    void Award(int id, int amount);
    void ChangeSize(int id);
    void ScoreRefreshed() const;

    std::vector<const engine::SceneObject*> reportedUnregistered_;
};
