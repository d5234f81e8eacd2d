/*
 * Keeps one fighter's hit points in step with the event bus and with its row of hearts. The first
 * frame records the maximum, subscribes the handlers and builds a hidden display; the start of the
 * game then schedules it to appear, or waits while a bot is in child mode. Bus events reach every
 * fighter's handlers, so each handler that names a target compares it with main first. Damage and
 * heals change the points first and the hearts after, and then tell the fighter's other
 * components.
 */
#include "game/combat/Hitpoints.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "game/bots/Bot.h"
#include "game/combat/CombatLimits.h"
#include "game/combat/Hitpoints_ui.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Tags.h"
#include "game/util/ScreenOverlay.h"

namespace {

constexpr float kDisplayDelay = 1.0f;
const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

}  // namespace

void Hitpoints::Fields(engine::FieldVisitor& v) {
    v.Field("main", main, engine::field::Required());
    v.Field("hp", hp, CombatLimits::kHitPoints);
    v.Field("useUiManual", useUiManual);
    v.Field("uiPrefab", uiPrefab);
    v.Field("uiOffset", uiOffset, engine::field::Units("world units"));
    v.Field("botScript", botScript);
}

void Hitpoints::Operations(engine::OperationList& ops) {
    ops.Add("delayEnable", [this] { delayEnable(); });
}

void Hitpoints::OnFirstFrame() {
    // The points set in the scene are also the ceiling for heals, so they are recorded before
    // anything can change them.
    maxHP = hp;
    Subscribe();
    // This is a working copy: CreateDisplay turns it off when the display cannot be built and
    // leaves the setting alone.
    useUi = useUiManual;
    if (useUi) CreateDisplay();
    engine::SceneObject* camera = scene().mainCamera();
    cam = camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

void Hitpoints::Subscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("Hitpoints: the scene has no EventManager", &object());
        return;
    }
    bus->OnGameStarted.Subscribe(this, &Hitpoints::GameStarted);
    bus->OnGameOver.Subscribe(this, &Hitpoints::GameOverEvent);
    bus->OnDamageTarget.Subscribe(this, &Hitpoints::DamageCheck);
    bus->OnHealTarget.Subscribe(this, &Hitpoints::HealCheck);
    bus->OnHealthRuneCheckRequest.Subscribe(this, &Hitpoints::RuneHealTry);
    bus->OnKiilTargetInstantly.Subscribe(this, &Hitpoints::InstantDeath);
    bus->OnBowlBall_Kill.Subscribe(this, &Hitpoints::BowledToFloorDeath);
}

void Hitpoints::UnSubcribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->OnDamageTarget.Unsubscribe(this, &Hitpoints::DamageCheck);
    bus->OnHealTarget.Unsubscribe(this, &Hitpoints::HealCheck);
    bus->OnGameStarted.Unsubscribe(this, &Hitpoints::GameStarted);
    bus->OnKiilTargetInstantly.Unsubscribe(this, &Hitpoints::InstantDeath);
    bus->OnGameOver.Unsubscribe(this, &Hitpoints::GameOverEvent);
    bus->OnHealthRuneCheckRequest.Unsubscribe(this, &Hitpoints::RuneHealTry);
}

void Hitpoints::OnDisabled() {
    UnSubcribe();
}

void Hitpoints::CreateDisplay() {
    if (!uiPrefab) {
        engine::Log::Error("Hitpoints: 'useUiManual' is set but field 'uiPrefab' is not", &object());
        useUi = false;
        return;
    }
    engine::SceneObject& copy = uiPrefab->Instantiate(scene());
    uiScript = copy.GetComponentInChildren<Hitpoints_ui>(true);
    if (!uiScript) {
        engine::Log::Error("Hitpoints: template '" + uiPrefab->name() + "' has no Hitpoints_ui", &object());
        useUi = false;
        return;
    }
    uiScript->SetupColor(DisplayColour());
    ui = &uiScript->transform();
    ui->object().SetActive(false);
    // Each boss heart gets an equal whole number of points: 16 points on 4 hearts make slices of
    // 4. An empty row is ruled out first, since its size is the divisor.
    if (main && main->CompareTag(Tags::BOSS) && !uiScript->hearts.empty()) {
        bossModeUI = true;
        bossModeDivider = bossModeHpsSegment = hp / static_cast<int>(uiScript->hearts.size());
    }
}

glm::vec4 Hitpoints::DisplayColour() const {
    const GameSettings* settings = GameSettings::Instance();
    // Without settings the hearts are plain white. The player is told by tag; another fighter
    // needs its bot script to know its team.
    if (!settings) return glm::vec4(1.0f);
    if (main && main->CompareTag(Tags::Player)) return settings->playerHpColor;
    if (!botScript) {
        engine::Log::Error("Hitpoints: a fighter that shows hearts and is not the player needs 'botScript'", &object());
        return settings->friendlyHpColor;
    }
    return botScript->team == BotsTeam::Enemies ? settings->enemyHpColor : settings->friendlyHpColor;
}

void Hitpoints::GameStarted() {
    // A fighter in child mode cannot be hurt and shows no hearts until OnAfterFrame sees that the
    // mode has ended.
    if (botScript && botScript->childMode) {
        childModeWaitForPlayer = true;
        invulnerable = true;
        return;
    }
    started = true;
    ScheduleDisplay();
}

void Hitpoints::ScheduleDisplay() {
    Invoke("delayEnable", kDisplayDelay, [this] { delayEnable(); });
}

void Hitpoints::OnAfterFrame() {
    // The waiting flag is set only when there is a bot script, so the script is not tested for
    // null again.
    if (childModeWaitForPlayer && !botScript->childMode) {
        childModeWaitForPlayer = false;
        invulnerable = false;
        started = true;
        ScheduleDisplay();
    }
    if (!started || !useUi || !ui || !cam || !main) return;
    somePos = ScreenOverlay::Follow(*ui, *cam, main->transform().position() + kWorldUp * uiOffset);
}

void Hitpoints::DamageCheck(engine::SceneObject* unit, int dmg, engine::SceneObject* owner) {
    // Ignoring a fighter at 0 keeps a second hit in the same blast from raising its death and
    // reporting the kill twice.
    if (invulnerable || hp <= 0 || unit != main) return;
    hp = engine::SaturatingSub(hp, dmg);
    // The points are lowered before this call because LoseHearts uses them to tell a killing hit
    // from one the fighter survives.
    if (useUi) LoseHearts(dmg);
    if (hp <= 0) {
        // The fighter's own components hear of the death before the bus reports the kill, and the
        // change of points is raised last, for killing hits too.
        ImDead();
        if (EventManager* bus = EventManager::Instance()) bus->TargetKiiledBy(main, owner);
    }
    OnHpchanged.Raise();
}

void Hitpoints::LoseHearts(int dmg) {
    if (!uiScript) return;
    // A boss that survives loses points from its current slice. With slices of 4, hits of 1 flash
    // the heart at 3, 2 and 1 left; the fourth takes the heart and starts a new slice. A killing
    // hit skips this and goes to the loop below.
    if (hp > 0 && bossModeUI) {
        bossModeHpsSegment = engine::SaturatingSub(bossModeHpsSegment, dmg);
        if (bossModeHpsSegment <= 0) {
            bossModeHpsSegment = bossModeDivider;
            uiScript->LostHeart();
        } else {
            uiScript->FlashHeart();
        }
        return;
    }
    // One heart per damage point, but never more turns than hearts are shown: a huge damage costs no time.
    const int lost = std::min(dmg, uiScript->shownHearts());
    for (int i = 0; i < lost; ++i) uiScript->LostHeart();
}

void Hitpoints::ImDead() {
    hp = 0;
    HideDisplay();
    OnDeath.Raise();
}

void Hitpoints::ImExplode() {
    hp = 0;
    HideDisplay();
    OnExplode.Raise();
}

void Hitpoints::HideDisplay() {
    if (ui) ui->object().SetActive(false);
}

// A display whose fighter died or whose match ended in the meantime stays hidden.
void Hitpoints::delayEnable() {
    if (ui && hp > 0 && !invulnerable) ui->object().SetActive(true);
}

// A dead fighter stays dead: a heal would bring back hit points its death has already been told for.
void Hitpoints::HealCheck(engine::SceneObject* unit, int heal) {
    if (hp >= maxHP || hp <= 0 || unit != main) return;
    const int before = hp;
    // The sum saturates before it is capped, so a huge heal cannot overflow. With 4 of 5 points, a
    // heal of 3 gives 5.
    hp = std::min(engine::SaturatingAdd(hp, heal), maxHP);
    if (useUi && uiScript) {
        const int hidden = static_cast<int>(uiScript->hearts.size()) - uiScript->shownHearts();
        // Hearts come back for the points really gained, and never more than are hidden: going
        // from 4 to 5 with one heart hidden restores one, whatever the heal's size.
        const int restored = hp > before ? std::min(hp - before, hidden) : 0;
        for (int i = 0; i < restored; ++i) uiScript->RestoreHeart();
    }
    OnHpchanged.Raise();
}

void Hitpoints::RuneHealTry(engine::SceneObject* healObject) {
    if (healObject != main) return;
    // This only answers whether points are missing; it does not heal.
    if (EventManager* bus = EventManager::Instance()) bus->HealthRuneCheckAnswer(main, hp < maxHP);
}

void Hitpoints::InstantDeath(engine::SceneObject* unit) {
    // An instant kill ignores invulnerability. It raises OnExplode instead of OnDeath and reports
    // no kill on the bus from here.
    if (unit == main) ImExplode();
}

void Hitpoints::BowledToFloorDeath(engine::SceneObject* obj) {
    // Only the hearts go away here; the points stay as they are and no death is raised.
    if (obj == main) HideDisplay();
}

void Hitpoints::GameOverEvent() {
    // The flag also stops a display that is still waiting for its delay, since delayEnable checks
    // it, and DamageCheck ignores hits from now on.
    invulnerable = true;
    HideDisplay();
}
