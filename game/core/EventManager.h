/*
 * Lets the match's subsystems signal one another without holding pointers to each other. A
 * listener subscribes to a public event field; a sender finds the bus through Instance() and calls
 * the matching const method, which passes its arguments on unchanged and unchecked, null pointers
 * included. DamageTarget alone may decide not to raise. Because handlers run inside the raise, a
 * handler that raises a second event sees that one finish first. The bus claims its slot in
 * OnWake, and listeners such as GameOver look it up in OnFirstFrame, so moving either step can
 * leave Instance() null at the lookup.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class SceneObject;
}

// The match's event bus, one per scene. Every happening that concerns several subsystems is raised here
// through its raise operation and reaches every subscribed handler synchronously, in subscription order.
// A raise with no subscriber does nothing.
class EventManager : public engine::Component, public engine::SceneSingleton<EventManager> {
  public:
    // Starts the countdown. GameRoundTimer subscribes only when the level's settings turn the
    // timer on.
    engine::Event<> OnGameStarted{"OnGameStarted", {}};
    // GameOver both raises this, once its wait has run out, and listens to it to begin the results
    // phase. GameRoundTimer stops counting on it.
    engine::Event<> OnGameOver{"OnGameOver", {}};
    // Raised by GameRoundTimer at 0. GameOver answers with a delayed OnGameOver, so listeners to
    // that event learn of a timeout only after timerOverWait.
    engine::Event<> OnTimerOver{"OnTimerOver", {}};
    // Leads to applause, then OnAllHappy and OnGameOver, each after its own wait in GameOver.
    engine::Event<> OnTeamWin{"OnTeamWin", {}};
    // Comes before OnGameOver, not in its place: GameOver waits playerDeathWait between the two. A
    // listener to both, such as Level_number_txt, needs a guard against acting twice.
    engine::Event<> OnPlayerDeath{"OnPlayerDeath", {}};
    // GameOver goes from here straight to the results wait without raising OnGameOver, so a
    // listener that must react to this ending too has to subscribe here as well.
    engine::Event<> OnWIN{"OnWIN", {}};
    engine::Event<engine::SceneObject*> OnThisIsBossLevel{"OnThisIsBossLevel", {"boss"}};
    engine::Event<> OnCreateBotPointers{"OnCreateBotPointers", {}};
    engine::Event<engine::SceneObject*> OnCreateBOSSPointer{"OnCreateBOSSPointer", {"boss"}};
    // The bus does not interpret checkForDist; any distance test against pos is up to the handler.
    engine::Event<glm::vec3, bool> OnCameraShake{"OnCameraShake", {"pos", "checkForDist"}};
    engine::Event<> OnCameraFarLittle{"OnCameraFarLittle", {}};
    engine::Event<glm::vec3> OnCameraInBombDirection{"OnCameraInBombDirection", {"dir"}};

    // When set, a fighter's own blasts may damage it.
    bool UnitCanDmgHimself = false;

    // The self-damage test sits in DamageTarget, not in the event. Calling Raise on this field
    // directly would skip it.
    engine::Event<engine::SceneObject*, int, engine::SceneObject*> OnDamageTarget{"OnDamageTarget",
                                                                                  {"target", "dmg", "bombOwner"}};
    // Both arguments have the same pointer type, so swapping victim and bomb owner compiles
    // without complaint. Keep the order of the labels.
    engine::Event<engine::SceneObject*, engine::SceneObject*> OnTargetKiiledBy{"OnTargetKiiledBy",
                                                                               {"target", "bombOwner"}};
    engine::Event<engine::SceneObject*> OnEnemyTeamMemberDead{"OnEnemyTeamMemberDead", {"target"}};
    engine::Event<engine::SceneObject*> OnPlayerTeamMemberDead{"OnPlayerTeamMemberDead", {"target"}};
    engine::Event<engine::SceneObject*> OnKiilTargetInstantly{"OnKiilTargetInstantly", {"target"}};
    engine::Event<engine::SceneObject*> OnBowlBall_Kill{"OnBowlBall_Kill", {"target"}};
    // Direction and strength travel apart: the bus neither normalises dir nor scales it by power.
    engine::Event<engine::SceneObject*, glm::vec3, float> OnPushTarget{"OnPushTarget", {"target", "dir", "power"}};
    engine::Event<engine::SceneObject*, int> OnHealTarget{"OnHealTarget", {"target", "heal"}};
    // Carries no object, unlike OnBotStunned, which has to say which bot is meant.
    engine::Event<bool> OnPlayerStunned{"OnPlayerStunned", {"state"}};
    engine::Event<engine::SceneObject*, bool> OnBotStunned{"OnBotStunned", {"bot", "state"}};
    engine::Event<> OnVibrateCreate{"OnVibrateCreate", {}};
    engine::Event<> OnScoreChanged{"OnScoreChanged", {}};
    engine::Event<> OnRebakeNavMesh{"OnRebakeNavMesh", {}};
    engine::Event<engine::SceneObject*, int> OnGamersPlaceAtWin{"OnGamersPlaceAtWin", {"gamer", "place"}};
    // GameOver raises this happAnimWait after a team win or a timeout, but not after a player
    // death. With the default waits of 0.5 s and 3 s it comes 2.5 s before OnGameOver.
    engine::Event<> OnAllHappy{"OnAllHappy", {}};
    engine::Event<engine::SceneObject*> OnIamBOSS{"OnIamBOSS", {"boss"}};
    engine::Event<> OnGoldTaken{"OnGoldTaken", {}};
    engine::Event<engine::SceneObject*, int> OnBombItemPickup{"OnBombItemPickup", {"pickuper", "charge"}};
    engine::Event<engine::SceneObject*> OnChildCollected{"OnChildCollected", {"child"}};
    engine::Event<engine::SceneObject*, engine::SceneObject*> OnRuneTaken{"OnRuneTaken", {"rune", "picker"}};
    // The bus runs no timer for duration and has no event for the end of a bonus, so a handler has
    // to end it by itself. The same holds for OnRuneRedBomb and OnArcaneRune.
    engine::Event<engine::SceneObject*, float, float> OnRuneSpeed{"OnRuneSpeed", {"target", "spdBonus", "duration"}};
    // Three floats in a row: a call with dmgBonus, radiusBonus and duration in the wrong order
    // still compiles.
    engine::Event<engine::SceneObject*, float, float, float> OnRuneRedBomb{
        "OnRuneRedBomb", {"target", "dmgBonus", "radiusBonus", "duration"}};
    engine::Event<engine::SceneObject*, float, float> OnArcaneRune{"OnArcaneRune",
                                                                   {"target", "cdReduction", "duration"}};
    // First half of a question and answer. Delivery is synchronous, so an answer raised inside a
    // handler arrives before HealthRuneCheckRequest returns; whoever asks must already be
    // subscribed to the answer and have its own state ready.
    engine::Event<engine::SceneObject*> OnHealthRuneCheckRequest{"OnHealthRuneCheckRequest", {"runePicker"}};
    // Goes to every subscriber, not just the one that asked, so a handler should compare
    // healWaiter with the object it is waiting for.
    engine::Event<engine::SceneObject*, bool> OnHealthRuneCheckAnswer{"OnHealthRuneCheckAnswer",
                                                                      {"healWaiter", "needHeal"}};
    // Works like the health pair but on separate events, so an answer about one kind of rune
    // cannot be taken for the other.
    engine::Event<engine::SceneObject*> OnBombRuneCheckRequest{"OnBombRuneCheckRequest", {"runePicker"}};
    // Uses the same payload labels as the health answer; only the event tells which check is being
    // answered.
    engine::Event<engine::SceneObject*, bool> OnBombRuneCheckAnswer{"OnBombRuneCheckAnswer",
                                                                    {"healWaiter", "needHeal"}};

    // Visits UnitCanDmgHimself alone; the events are not offered as fields.
    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // The raise operations: each calls every handler of its event before it returns.
    void GameStarted() const { OnGameStarted.Raise(); }
    void GameOver() const { OnGameOver.Raise(); }
    void TimerOver() const { OnTimerOver.Raise(); }
    void TeamWin() const { OnTeamWin.Raise(); }
    void PlayerDeath() const { OnPlayerDeath.Raise(); }
    // The only raise operation that Operations also offers by name.
    void WIN() const { OnWIN.Raise(); }
    void ThisIsBossLevel(engine::SceneObject* boss) const { OnThisIsBossLevel.Raise(boss); }
    void CreateBotPointers() const { OnCreateBotPointers.Raise(); }
    void CreateBOSSPointer(engine::SceneObject* boss) const { OnCreateBOSSPointer.Raise(boss); }
    void CameraShake(glm::vec3 pos, bool checkForDist) const { OnCameraShake.Raise(pos, checkForDist); }
    void CameraFarLittle() const { OnCameraFarLittle.Raise(); }
    void CameraInBombDirection(glm::vec3 dir) const { OnCameraInBombDirection.Raise(dir); }
    // Delivered only when UnitCanDmgHimself is set or the target is not the bomb's owner.
    void DamageTarget(engine::SceneObject* target, int dmg, engine::SceneObject* bombOwner) const;
    // Unlike DamageTarget this has no ownership test, so it is also raised when target and
    // bombOwner are the same object.
    void TargetKiiledBy(engine::SceneObject* target, engine::SceneObject* bombOwner) const {
        OnTargetKiiledBy.Raise(target, bombOwner);
    }
    void EnemyTeamMemberDead(engine::SceneObject* target) const { OnEnemyTeamMemberDead.Raise(target); }
    void PlayerTeamMemberDead(engine::SceneObject* target) const { OnPlayerTeamMemberDead.Raise(target); }
    void KiilTargetInstantly(engine::SceneObject* target) const { OnKiilTargetInstantly.Raise(target); }
    void BowlBall_Kill(engine::SceneObject* target) const { OnBowlBall_Kill.Raise(target); }
    void PushTarget(engine::SceneObject* target, glm::vec3 dir, float power) const {
        OnPushTarget.Raise(target, dir, power);
    }
    void HealTarget(engine::SceneObject* target, int heal) const { OnHealTarget.Raise(target, heal); }
    void PlayerStunned(bool state) const { OnPlayerStunned.Raise(state); }
    void BotStunned(engine::SceneObject* bot, bool state) const { OnBotStunned.Raise(bot, state); }
    void VibrateCreate() const { OnVibrateCreate.Raise(); }
    void ScoreChanged() const { OnScoreChanged.Raise(); }
    void RebakeNavMesh() const { OnRebakeNavMesh.Raise(); }
    void GamersPlaceAtWin(engine::SceneObject* gamer, int place) const { OnGamersPlaceAtWin.Raise(gamer, place); }
    void AllHappy() const { OnAllHappy.Raise(); }
    void IamBOSS(engine::SceneObject* boss) const { OnIamBOSS.Raise(boss); }
    void GoldTaken() const { OnGoldTaken.Raise(); }
    void BombItemPickup(engine::SceneObject* pickuper, int charge) const { OnBombItemPickup.Raise(pickuper, charge); }
    void ChildCollected(engine::SceneObject* child) const { OnChildCollected.Raise(child); }
    // Raises OnRuneTaken, so look for that name, without the "By", to find the subscribers.
    void RuneTakenBy(engine::SceneObject* rune, engine::SceneObject* picker) const { OnRuneTaken.Raise(rune, picker); }
    void RuneSpeed(engine::SceneObject* target, float spdBonus, float duration) const {
        OnRuneSpeed.Raise(target, spdBonus, duration);
    }
    void RuneRedBomb(engine::SceneObject* target, float dmgBonus, float radiusBonus, float duration) const {
        OnRuneRedBomb.Raise(target, dmgBonus, radiusBonus, duration);
    }
    // Raises OnArcaneRune: the two words stand the other way round in the event's name.
    void RuneArcane(engine::SceneObject* target, float cdReduction, float duration) const {
        OnArcaneRune.Raise(target, cdReduction, duration);
    }
    void HealthRuneCheckRequest(engine::SceneObject* runePicker) const { OnHealthRuneCheckRequest.Raise(runePicker); }
    void HealthRuneCheckAnswer(engine::SceneObject* healWaiter, bool needHeal) const {
        OnHealthRuneCheckAnswer.Raise(healWaiter, needHeal);
    }
    void BombRuneCheckRequest(engine::SceneObject* runePicker) const { OnBombRuneCheckRequest.Raise(runePicker); }
    void BombRuneCheckAnswer(engine::SceneObject* healWaiter, bool needHeal) const {
        OnBombRuneCheckAnswer.Raise(healWaiter, needHeal);
    }

  protected:
    void OnWake() override;
};
