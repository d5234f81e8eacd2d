#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class NavAgent;
class RigidBody;
class SceneObject;
class Template;
class Transform;
}  // namespace engine

class Bot;
class Bot_bomb;
class Hitpoints;

// A bot's legs: hands its navigation agent a new random destination every few seconds, around a centre that
// depends on the bot's role (arena centre, patrol point, player, boss). Between orders it may divert to a
// health rune when low on hit points or to a bomb-charge pickup when out of charges; a suicider at its last
// hit point runs out of the arena when the player comes near; a bot beyond the walkable radius stops
// navigating for good.
class Bot_move_order : public engine::Component {
  public:
    float refreshRate = 5.0f;
    bool seekHealRune = true;
    float seekHealChance = 40.0f;
    bool suicideCheckHp = false;
    Hitpoints* hps = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::RigidBody* rb = nullptr;
    Bot_bomb* bombScript = nullptr;
    float orderRadius = 0.0f;
    engine::Transform* rotPart = nullptr;
    engine::SceneObject* main = nullptr;
    const engine::Template* pointerPrefab = nullptr;
    Bot* botScript = nullptr;
    float iWanHealRefresh = 1.0f;
    int wantHealHPtriger = 1;
    float childMaxRangeWalk = 3.0f;

    // Health runes and bomb-charge pickups lying in the arena, in the order their spawner lists them; the
    // searches pick the nearest. Each search fills its list afresh from the scene's spawner (the rune manager,
    // the bomb-charge spawner); without one the list is left as it is.
    std::vector<engine::SceneObject*> healthRunes;
    std::vector<engine::SceneObject*> bombItems;

    void Fields(engine::FieldVisitor& v) override;

    // Picks a new ordinary destination and, if the agent is running, sends the bot there.
    void MoveOrder();
    // Sends the bot to `pos` if the agent is running; otherwise does nothing.
    void MoveToPosition(glm::vec3 pos);
    // Runs out of the arena the shortest way, to a point beyond the walkable radius.
    void Sucide();
    // After the bomb's step towards a throw: a suicide run goes on from where the bot now stands (no ordinary
    // order would ever follow one given during a run); any other bot gets a new ordinary order.
    void GoOnAfterThrow();
    void PatrolMode(engine::Transform* patrolPoint, float patrolRadius);
    // Makes the bot a suicider, unless it is a child.
    void IAmSucider();
    // From now on the bot roams close around the player.
    void iAmHater();

    // Bus handlers.
    void GameStarted();
    void GameOverEvent();
    void Stunned(engine::SceneObject* bot, bool state);
    void BowlKilled(engine::SceneObject* bot);
    void BossLevel(engine::SceneObject* obj);

    bool isStarted() const { return started; }
    // Started, and neither stunned, bowled over nor stopped by the match's end: whether its agent is on or
    // not, such a bot is expected to get about.
    bool isFreeToWalk() const { return started && !stunned && !dead && !matchOver; }
    bool isOutOfMap() const { return imOutMap; }
    bool onSuicideRun() const { return suicide; }
    bool wantsToHeal() const { return iWantToHeal; }
    engine::SceneObject* chosenRune() const { return closetRune; }
    engine::SceneObject* chosenBombItem() const { return closetBombItem; }
    glm::vec3 lastOrder() const { return movPos; }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    bool LinksSet() const;
    void Subscribe();
    void Activate();
    // The steps of a frame in which the bot walks; those returning true end the frame.
    void CallOffSuicide();
    void CheckMapInside();
    void RunOnPastTheMesh();
    void LeaveTheMap();
    void OutOfMap(float dt);
    void RunAlongRadius(float away);
    void RunAlong(const glm::vec3& direction);
    void StepOntoMesh(float dt);
    void WalkOntoMesh(float dt);
    // The heading of the shortest straight walk from the bot's feet onto the mesh with nothing solid in the
    // way; none within reach.
    std::optional<glm::vec3> WayOntoMesh() const;
    // How far the bot could walk along `heading` before a floor's or wall's side stands in its way.
    float FreeWalk(const glm::vec3& heading) const;
    bool Stood(float dt);
    bool SuicideTrigger();
    void HealSearch(float dt);
    bool HealWalk();
    bool ChargeSearch();
    void OrdinaryOrders(float dt);

    glm::vec3 orderPos();
    float OrderDistance();
    glm::vec3 OrderCentre() const;
    glm::vec3 KeptInside(const glm::vec3& point) const;
    bool FindHealthRune();
    bool FindBombItem();
    // The nearest lying candidate strictly nearer than the ones before it (bound 9999), into `closest`.
    bool FindNearest(const std::vector<engine::SceneObject*>& candidates, engine::SceneObject*& closest) const;
    // The player's scene object while there is one.
    const engine::SceneObject* Player() const;
    glm::vec3 Position() const;

    float orderTimer = 0.0f;
    bool suicide = false;
    bool iAmSucider = false;
    bool requireBombCharges = false;
    bool seekBombCharges = false;
    engine::SceneObject* boss = nullptr;
    glm::vec3 mapCenter{0.0f};
    bool hater = false;
    bool dead = false;
    bool stunned = false;
    bool started = false;
    float iWanHealTimer = 0.0f;
    bool patrolMode = false;
    engine::Transform* patrolPoint = nullptr;
    float patrolRaduis = 0.0f;
    bool iWantToHeal = false;
    engine::SceneObject* closetRune = nullptr;
    engine::SceneObject* closetBombItem = nullptr;
    bool imChild = false;
    bool childModeWaitForPlayer = false;
    bool imOutMap = false;
    bool walkingBack = false;
    float standingTimer = 0.0f;
    std::optional<glm::vec3> meshWay;  // the last WayOntoMesh of this walk onto the mesh
    float meshSearchTimer = 0.0f;      // until WayOntoMesh is asked again; 0 when a walk starts
    glm::vec3 runPoint{0.0f};          // where the suicide run under way was sent
    glm::vec3 movPos{0.0f};
    bool matchOver = false;
};
