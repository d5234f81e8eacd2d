/*
 * Picks a character's animation on each physics step. The bus handlers mostly just set flags, and
 * OnPhysicsStep reads them in a fixed priority: shared happiness, the bowling-ball fall, the win,
 * defeat or stun, and last the movement. No handler clears the flags for happiness, fall, win or
 * defeat, so they hold once set, while stunned follows its event. Happiness also starts a
 * repeating firework routine.
 */
#include "game/player/Man_anim.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "game/combat/weapon_bomb.h"
#include "game/core/EventManager.h"
#include "game/player/Man_move.h"
#include "game/score/ScoreManager.h"

void Man_anim::Fields(engine::FieldVisitor& v) {
    v.Field("anim", anim, engine::field::Required());
    v.Field("moves", moves, engine::field::Required());
    v.Field("fireworkFXprefab", fireworkFXprefab);
    v.Field("fireworkCD", fireworkCD, engine::field::AtLeast(0).Units("s"));
    v.Field("fireworkPosition", fireworkPosition);
    v.Field("main", main);
    v.Field("bombScript", bombScript);
}

void Man_anim::OnFirstFrame() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->OnPlayerStunned.Subscribe(this, &Man_anim::Stunned);
    bus->OnGameOver.Subscribe(this, &Man_anim::GameOverEvent);
    bus->OnBowlBall_Kill.Subscribe(this, &Man_anim::BowlBallDeath);
    bus->OnAllHappy.Subscribe(this, &Man_anim::HappiniesComing);
}

bool Man_anim::IsMe(const engine::SceneObject* obj) const {
    return main && obj == &main->object();
}

void Man_anim::Stunned(bool state) {
    stunned = state;
}

void Man_anim::GameOverEvent() {
    const ScoreManager* scores = ScoreManager::Instance();
    // Without a ScoreManager nobody can be matched as top scorer, so the character counts as a
    // loser.
    if (scores && IsMe(scores->GetTopScoreGamer()))
        imwinnerDaddy = true;
    else
        imloserMom = true;
}

void Man_anim::BowlBallDeath(engine::SceneObject* bot) {
    if (IsMe(bot)) bowledToFloor = true;
}

void Man_anim::HappiniesComing() {
    happinies = true;
    // The routine uses both pointers without testing them, so it starts only when both are set.
    if (fireworkFXprefab && fireworkPosition) StartRoutine(Fireworks());
}

engine::Routine Man_anim::Fireworks() {
    float timer = 0.0f;
    for (;;) {
        timer += scene().time().deltaTime;
        // The timer restarts from zero and the excess is dropped: with fireworkCD 1 and 0.4 s
        // frames, every third frame launches one, at 1.2 s.
        if (timer > fireworkCD) {
            fireworkFXprefab->Instantiate(scene(), fireworkPosition->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            timer = 0.0f;
        }
        // Hands control back once per frame; without it this endless loop would never return.
        co_await engine::NextFrame();
    }
}

void Man_anim::OnPhysicsStep() {
    if (happinies)
        AnimWin(true);
    else if (bowledToFloor)
        AnimBowledToFloor(true);
    else if (imwinnerDaddy)
        AnimWin(true);
    else if (imloserMom || stunned)
        AnimSerf(true);
    else
        ChooseFromMovement();
}

void Man_anim::ChooseFromMovement() {
    if (!moves) return;
    if (moves->walkBlocked)
        AnimJump(true);
    else if (moves->direction != glm::vec3(0.0f))
        HoldsBomb() ? AnimRunBomb(true) : AnimRun(true);
    else
        HoldsBomb() ? AnimIdleBomb(true) : AnimRun(false);
}

bool Man_anim::HoldsBomb() const {
    return bombScript && bombScript->bomb;
}

void Man_anim::SetCondition(StickmanCondition::Value value, bool onOff) {
    // Switching any condition off writes Idle, whatever condition was set before.
    if (anim) anim->SetInteger(engine::Animator::kCondition, onOff ? value : Idle);
}
